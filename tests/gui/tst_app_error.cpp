// An error escaping an event handler is reported with the program's message and the loop goes on.
#include "shell/ui/TQuarnApplication.h"

#include <QPushButton>
#include <QTest>
#include <stdexcept>

class TstAppError : public QObject {
    Q_OBJECT
private slots:
    void errorInHandlerIsReportedAndLoopGoesOn()
    {
        auto* app = static_cast<TQuarnApplication*>(qApp);
        QStringList reports;
        app->SetErrorSink([&reports](const QString& text) { reports << text; });

        QPushButton button("go");
        button.setObjectName("MakeBtn");
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&clicks] {
            if (++clicks == 1)
                throw std::runtime_error("tool table damaged");
        });
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports[0].startsWith("Es ist folgender Fehler aufgetreten:\n\rtool table damaged\r\n\r\n"));
        QVERIFY(reports[0].contains("Fehlertyp:\n\rstd::runtime_error"));
        QVERIFY(reports[0].endsWith("Sender:\r\nMakeBtn [QPushButton]"));

        // The program goes on: the next click is handled normally.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(reports.size(), 1);
        app->SetErrorSink({});
    }
};

int main(int argc, char** argv)
{
    TQuarnApplication app(argc, argv);
    TstAppError test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_error.moc"
