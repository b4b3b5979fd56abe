#pragma once
// The application object: an error that escapes an event handler is shown to the user with the
// program's own message, and the program goes on.
#include <QApplication>
#include <functional>

class TQuarnApplication : public QApplication {
    Q_OBJECT
public:
    TQuarnApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error (a message box by default; tests replace it).
    using ErrorSink = std::function<void(const QString& text)>;
    void SetErrorSink(ErrorSink sink) { m_sink = std::move(sink); }

    static QString MessageFor(const char* what, const char* typeName, QObject* receiver);

private:
    void report(const QString& text);
    ErrorSink m_sink;
    bool m_reporting = false;
};
