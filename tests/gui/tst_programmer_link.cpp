// The IDE and the stand-in device programmer each have their own code for the local-socket
// message; both are held to the same bytes here, so neither can drift and hide the other's fault.
#include "ProgrammerLink.h"
#include "kit/ui/TAppMessenger.h"

#include <QFile>
#include <QtTest>

class TstProgrammerLink : public QObject {
    Q_OBJECT

    const QStringList m_args{"/home/me/My Projects/Blinky.ppro", "-p", "say \"hi\"", ""};
    // Empty arguments do not survive the trip.
    const QStringList m_received{"/home/me/My Projects/Blinky.ppro", "-p", "say \"hi\""};

    static QByteArray golden()
    {
        QFile f(QStringLiteral(QUARN_FIXTURES "/protocol/programmer_arguments.msg"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void bothSidesWriteTheGoldenBytes()
    {
        const QByteArray expected = golden();
        QVERIFY(expected.size() > 8);
        QCOMPARE(TAppMessenger::EncodeMessage(TAppMessenger::KeyArguments, TAppMessenger::EncodeArguments(m_args)),
                 expected);
        QCOMPARE(tools::encodeMessage(tools::kKeyArguments, tools::encodeArguments(m_args)), expected);
    }

    void bothSidesReadTheGoldenBytes()
    {
        QByteArray ide = golden();
        quint32 key = 0;
        QByteArray payload;
        QVERIFY(TAppMessenger::DecodeMessage(ide, &key, &payload));
        QCOMPARE(key, TAppMessenger::KeyArguments);
        QCOMPARE(TAppMessenger::DecodeArguments(payload), m_received);
        QVERIFY(ide.isEmpty());

        QByteArray tool = golden();
        key = 0;
        QVERIFY(tools::takeMessage(tool, &key, &payload));
        QCOMPARE(key, tools::kKeyArguments);
        QCOMPARE(tools::decodeArguments(payload), m_received);
        QVERIFY(tool.isEmpty());
    }

    void aPartOrADamagedCountIsNoMessage()
    {
        const QByteArray whole = golden();
        for (QByteArray part : {whole.left(5), whole.left(whole.size() - 1)}) {
            quint32 key = 0;
            QByteArray payload;
            QVERIFY(!tools::takeMessage(part, &key, &payload));
            QVERIFY(!part.isEmpty()); // kept for the rest to arrive
        }
        QByteArray damaged = whole;
        damaged[7] = '\x7f'; // a count of about 2 GB
        quint32 key = 0;
        QByteArray payload;
        QVERIFY(!tools::takeMessage(damaged, &key, &payload));
        QVERIFY(damaged.isEmpty());
    }
};

QTEST_MAIN(TstProgrammerLink)
#include "tst_programmer_link.moc"
