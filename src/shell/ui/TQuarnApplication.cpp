/*
 * Application object that catches any exception thrown out of event delivery in notify. It builds
 * a message from the exception's text, its demangled type name and the receiver's class and object
 * name. report hands that message to the error sink when one is set, else shows a critical message
 * box. The failed event counts as unhandled, and the program runs on.
 */
#include "shell/ui/TQuarnApplication.h"

#include "kit/ui/MessageBox.h"
#include "shell/AppError.h"

#include <QWidget>
#include <cxxabi.h>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace {
QString demangle(const char* name)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd string, or null with a nonzero status when the name cannot
    // be demangled.
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // On failure the raw mangled name is shown instead.
    QString result = QString::fromLatin1(status == 0 && text ? text : name);
    std::free(text);
    return result;
}
} // namespace

TQuarnApplication::TQuarnApplication(int& argc, char** argv) : QApplication(argc, argv) {}

QString TQuarnApplication::MessageFor(const char* what, const char* typeName, QObject* receiver)
{
    const QString type = typeName ? demangle(typeName) : QStringLiteral("unknown");
    // A null what, as from catch (...), gives an empty message.
    const QString message = what ? QString::fromLocal8Bit(what) : QString();
    if (!receiver)
        return AppExceptionMessage(message, type, QString(), QStringLiteral("TQuarnApplication"), false);
    const QString cls = QString::fromLatin1(receiver->metaObject()->className());
    const QString name = receiver->objectName();
    // The object name is passed as known only when the receiver has one.
    return AppExceptionMessage(message, type, name, cls, !name.isEmpty());
}

bool TQuarnApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        report(MessageFor(e.what(), typeid(e).name(), receiver));
    } catch (...) {
        // Inside catch (...) this is the only way to learn the thrown type; it can be null, which
        // MessageFor shows as "unknown".
        const std::type_info* t = abi::__cxa_current_exception_type();
        report(MessageFor(nullptr, t ? t->name() : nullptr, receiver));
    }
    return false;
}

void TQuarnApplication::report(const QString& text)
{
    if (m_sink) {
        m_sink(text);
        return;
    }
    // The message box runs a nested event loop whose events can throw again; this flag keeps a
    // second box from opening over the first.
    if (m_reporting)
        return; // an error while showing an error: do not stack boxes
    m_reporting = true;
    QWidget* owner = activeWindow();
    kit::messageBox(owner, QMessageBox::Critical, text, QMessageBox::Ok);
    m_reporting = false;
}
