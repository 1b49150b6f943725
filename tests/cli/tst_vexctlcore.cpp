// What vexctl decides without a device: whether a device takes a file's settings (the one
// rule the editors use too), the object number each model's images hold, how the command line
// and an archive address read, how a report reads as text, what a stopped exchange says, and a
// resume point read back from a state file it cannot trust.
#include "archiveaddress.h"
#include "commandresult.h"
#include "invocation.h"
#include "registry.h"
#include "reporttext.h"
#include "resumepoint.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {

constexpr int kRefused = -1;

} // namespace

Q_DECLARE_METATYPE(FlowResult)

class TstVexctlCore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void writeVariant_data();
    void writeVariant();
    void gsm4ImagesNameTheirVariant_data();
    void gsm4ImagesNameTheirVariant();
    void objectNumber_data();
    void objectNumber();
    void commandLine_data();
    void commandLine();
    void archiveCommandLine_data();
    void archiveCommandLine();
    void archiveAddress_data();
    void archiveAddress();
    void reportAsText();
    void stoppedExchange_data();
    void stoppedExchange();
    void resumePointFromStateFile_data();
    void resumePointFromStateFile();
};

void TstVexctlCore::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// The editors' rules: a 4-zone panel reporting 0 is a variant 3 one, and settings held for
// variant 0 take a variant 3 or 4 panel's; the GSM modules' version 1 settings go to a
// module of version 1 or 2 and take its version; every other pair must be equal.
void TstVexctlCore::writeVariant_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("written");

    QTest::newRow("16-zone, same variant") << Model::Korvel16p << 2 << 2 << 2;
    QTest::newRow("16-zone, other variant") << Model::Korvel16p << 2 << 3 << kRefused;
    QTest::newRow("4-zone 0 to a panel reporting 0") << Model::Korvel4p << 0 << 0 << 3;
    QTest::newRow("4-zone 0 to variant 4") << Model::Korvel4p << 0 << 4 << 4;
    QTest::newRow("4-zone 0 to variant 2") << Model::Korvel4p << 0 << 2 << kRefused;
    QTest::newRow("4-zone 3 to a panel reporting 0") << Model::Korvel4p << 3 << 0 << 3;
    QTest::newRow("4-zone 2 to a panel reporting 0") << Model::Korvel4p << 2 << 0 << kRefused;
    QTest::newRow("4-zone 3 to variant 4") << Model::Korvel4p << 3 << 4 << kRefused;
    QTest::newRow("GSM 1 to a version 2 module") << Model::ZmuGsm << 1 << 2 << 2;
    QTest::newRow("GSM 1 to a version 4 module") << Model::ZmuGsm << 1 << 4 << kRefused;
    QTest::newRow("GSM 2 to a version 1 module") << Model::ZmuGsm << 2 << 1 << kRefused;
    QTest::newRow("GSM 4 to a version 4 module") << Model::ZmuGsm << 4 << 4 << 4;
    QTest::newRow("GSM.4 1 to a version 2 module") << Model::ZmuGsm4 << 1 << 2 << 2;
    QTest::newRow("GSM.4 2 to a version 1 module") << Model::ZmuGsm4 << 2 << 1 << kRefused;
}

void TstVexctlCore::writeVariant()
{
    QFETCH(Model, model);
    QFETCH(int, held);
    QFETCH(int, reported);
    QFETCH(int, written);
    const std::optional<quint8> variant = modelInfo(model).writeVariant(quint8(held), quint8(reported));
    QCOMPARE(variant ? int(*variant) : kRefused, written);
}

// EEPROM byte 53: 0x0F the GSM.4 variant (1), 0xF0 the S112.4 (2), whatever version is recorded.
void TstVexctlCore::gsm4ImagesNameTheirVariant_data()
{
    QTest::addColumn<char>("marker");
    QTest::addColumn<int>("recorded");
    QTest::addColumn<int>("variant");
    QTest::newRow("GSM.4 recorded as version 2") << '\x0F' << 2 << 1;
    QTest::newRow("S112.4 recorded as version 1") << '\xF0' << 1 << 2;
}

void TstVexctlCore::gsm4ImagesNameTheirVariant()
{
    QFETCH(char, marker);
    QFETCH(int, recorded);
    QFETCH(int, variant);
    const DeviceDefinition &d = modelInfo(Model::ZmuGsm4);
    QByteArray eeprom(d.eepromSize, '\0');
    eeprom[53] = marker;
    QCOMPARE(int(d.imagesVariant({eeprom, QByteArray(d.memorySize, '\0')}, quint8(recorded))), variant);
}

// Images that are zero but for `bytes` written at `offset` of the EEPROM (`inEeprom`) or the
// memory image; what the device's editor shows as its object number (number 1 of two).
void TstVexctlCore::objectNumber_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("variant");
    QTest::addColumn<bool>("inEeprom");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("objectNumber");

    QTest::newRow("4-zone panel") << Model::Korvel4p << 3 << false << QByteArray("\x12\x34\x56\x78", 4) << "1234";
    QTest::newRow("8-zone panel, leading zero kept") << Model::Korvel8p << 2 << false << QByteArray("\x0A\x1B", 2) << "0A1B";
    QTest::newRow("16-zone panel: number 2 alone is not its own") << Model::Korvel16p << 2 << false
                                                                   << QByteArray("\x00\x00\x56\x78", 4) << "";
    QTest::newRow("16.64 system panel") << Model::Korvel16_64p << 2 << false << QByteArray("\x00\x07", 2) << "0007";
    QTest::newRow("GSM module: its identifier, digits") << Model::ZmuGsm << 1 << false << QByteArray("0042") << "42";
    QTest::newRow("GSM module never written") << Model::ZmuGsm << 1 << false << QByteArray() << "";
    QTest::newRow("GSM.4 module, in its EEPROM") << Model::ZmuGsm4 << 1 << true << QByteArray("\x0A\x1B", 2) << "A1B";
    QTest::newRow("control-and-start 2/4") << Model::PKorvel24 << 1 << false << QByteArray("\xBE\xEF\x00\x01", 4) << "BEEF";
}

void TstVexctlCore::objectNumber()
{
    QFETCH(Model, model);
    QFETCH(int, variant);
    QFETCH(bool, inEeprom);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, objectNumber);
    const DeviceDefinition &d = modelInfo(model);
    SettingsImages images{QByteArray(d.eepromSize, '\0'), QByteArray(d.memorySize, '\0')};
    (inEeprom ? images.eeprom : images.memory).replace(0, bytes.size(), bytes);
    QCOMPARE(d.objectNumber(images, quint8(variant)), objectNumber);
}

void TstVexctlCore::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("baud"); // 0: none given

    QTest::newRow("options after the command") << QStringList{"write", "a.vau", "--port", "/dev/ttyUSB0", "--baud", "38400"}
                                               << int(Command::Write) << "a.vau" << 0 << "/dev/ttyUSB0" << 38400;
    QTest::newRow("slot and file") << QStringList{"slot-write", "4", "b.vau"} << int(Command::SlotWrite) << "b.vau" << 4 << "" << 0;
    QTest::newRow("flash into the configurator") << QStringList{"flash", "--configurator", "f.hex"} << int(Command::Flash)
                                                 << "f.hex" << 0 << "" << 0;
}

void TstVexctlCore::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, command);
    QFETCH(QString, file);
    QFETCH(int, slot);
    QFETCH(QString, port);
    QFETCH(int, baud);
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    QVERIFY2(parsed.invocation, qPrintable(parsed.error));
    QCOMPARE(int(parsed.invocation->command), command);
    QCOMPARE(parsed.invocation->file, file);
    QCOMPARE(parsed.invocation->slot, slot);
    QCOMPARE(parsed.invocation->port.value_or(QString()), port);
    QCOMPARE(parsed.invocation->baud.value_or(0), baud);
}

// Columns line up under their headings; a list line drops the cells that only place tab
// stops; each field section lists its own caption and value pairs.
// Each row gives the command it makes (-1: refused, with the message) and what it names.
void TstVexctlCore::archiveCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("recordId");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("error");

    const int refused = -1;
    QTest::newRow("sites, all") << QStringList{"archive", "sites"} << int(Command::ArchiveSites) << "" << 0 << "" << "";
    QTest::newRow("sites with text") << QStringList{"--json", "archive", "sites", "Київ"} << int(Command::ArchiveSites) << "Київ" << 0 << "" << "";
    QTest::newRow("devices of a site") << QStringList{"archive", "devices", "12"} << int(Command::ArchiveDevices) << "12" << 0 << "" << "";
    QTest::newRow("history") << QStringList{"archive", "history", "7", "--archive", "sqlite:a.sqlite"} << int(Command::ArchiveHistory)
                             << "" << 7 << "" << "";
    QTest::newRow("export") << QStringList{"archive", "export", "31", "-o", "e.vau"} << int(Command::ArchiveExport) << "" << 31 << "" << "";
    QTest::newRow("read for a site") << QStringList{"read", "-o", "r.vau", "--site", " Школа  №5 "} << int(Command::Read) << "" << 0
                                     << "Школа №5" << "";
    QTest::newRow("archive alone") << QStringList{"archive"} << refused << "" << 0 << "" << "archive needs one of sites, devices, history, export";
    QTest::newRow("unknown archive command") << QStringList{"archive", "purge"} << refused << "" << 0 << ""
                                             << "unknown command \"archive purge\"";
    QTest::newRow("history of no number") << QStringList{"archive", "history", "D1"} << refused << "" << 0 << ""
                                          << "archive history: \"D1\" is no device number (see vexctl archive devices)";
    QTest::newRow("export of event 0") << QStringList{"archive", "export", "0", "-o", "e.vau"} << refused << "" << 0 << ""
                                       << "archive export: \"0\" is no event number (see vexctl archive history)";
    QTest::newRow("export without -o") << QStringList{"archive", "export", "3"} << refused << "" << 0 << "" << "archive export needs -o FILE";
    QTest::newRow("two texts") << QStringList{"archive", "sites", "a", "b"} << refused << "" << 0 << "" << "archive sites takes [TEXT] (got a b)";
    QTest::newRow("site for a slot") << QStringList{"slot-read", "1", "-o", "s.vau", "--site", "x"} << refused << "" << 0 << ""
                                     << "slot-read does not take --site";
    QTest::newRow("empty site") << QStringList{"read", "-o", "r.vau", "--site", " "} << refused << "" << 0 << "" << "--site: the site name is empty";
    QTest::newRow("no archive, yet a site") << QStringList{"write", "a.vau", "--no-archive", "--site", "x"} << refused << "" << 0 << ""
                                            << "--no-archive records nothing";
    QTest::newRow("nothing recorded by identify") << QStringList{"identify", "--no-archive"} << refused << "" << 0 << ""
                                                  << "identify does not take --no-archive";
}

void TstVexctlCore::archiveCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, command);
    QFETCH(QString, filter);
    QFETCH(int, recordId);
    QFETCH(QString, site);
    QFETCH(QString, error);
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    QCOMPARE(parsed.invocation ? int(parsed.invocation->command) : -1, command);
    QVERIFY2(error.isEmpty() ? parsed.error.isEmpty() : parsed.error.startsWith(error), qPrintable(parsed.error));
    if (!parsed.invocation)
        return;
    QCOMPARE(parsed.invocation->filter, filter);
    QCOMPARE(parsed.invocation->recordId, qint64(recordId));
    QCOMPARE(parsed.invocation->site, site);
}

void TstVexctlCore::archiveAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named"); // the address read back, or the start of the refusal

    QTest::newRow("file") << "sqlite:/srv/vex/archive.sqlite" << "sqlite:/srv/vex/archive.sqlite";
    QTest::newRow("server and port") << "postgresql://installer@db.local:6543/vex" << "postgresql://installer@db.local:6543/vex";
    QTest::newRow("default port") << "postgresql://installer@db.local/vex" << "postgresql://installer@db.local:5432/vex";
    QTest::newRow("no user: the system's") << "postgresql://db.local/vex" << "postgresql://db.local:5432/vex";
    QTest::newRow("file without a name") << "sqlite:" << "--archive: \"sqlite:\" names no file";
    QTest::newRow("password inside") << "postgresql://installer:secret@db.local/vex"
                                     << "--archive: \"postgresql://installer:secret@db.local/vex\" holds a password";
    QTest::newRow("no database") << "postgresql://installer@db.local/" << "--archive: \"postgresql://installer@db.local/\" is not";
    QTest::newRow("port out of range") << "postgresql://installer@db.local:70000/vex" << "--archive: \"postgresql://installer@db.local:70000/vex\" is not";
    QTest::newRow("options after it") << "postgresql://db.local/vex?sslmode=require" << "--archive: \"postgresql://db.local/vex?sslmode=require\" takes no options";
    QTest::newRow("another scheme") << "mysql://db.local/vex" << "--archive: \"mysql://db.local/vex\" is neither";
}

void TstVexctlCore::archiveAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, named);
    const ArchiveAddress address = parseArchiveAddress(text);
    const QString read = std::holds_alternative<ArchiveLocation>(address) ? archiveAddressText(std::get<ArchiveLocation>(address))
                                                                          : std::get<QString>(address);
    QVERIFY2(read.startsWith(named), qPrintable(read));
}

void TstVexctlCore::reportAsText()
{
    SettingsReport report{"Panel", {}};
    report.blocks << ReportBlock{ReportBlock::Kind::Columns, {"No", "Mode"}, {{"1", "open"}, {"12", "closed"}}, true}
                  << ReportBlock{ReportBlock::Kind::List, {"Times"}, {{"delay", "", "10 s"}}, false}
                  << ReportBlock{ReportBlock::Kind::Fields, {"Section 1", "Section 2"}, {{"a", "1", "b", "2"}}, true};
    const QStringList expected{"Panel", "", "No  Mode", "1   open", "12  closed", "Times", "  delay 10 s", "",
                               "Section 1", "  a: 1", "Section 2", "  b: 2"};
    QCOMPARE(reportText(report), expected);
}

void TstVexctlCore::stoppedExchange_data()
{
    QTest::addColumn<FlowResult>("result");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    FlowResult failed;
    failed.status = FlowResult::Status::Failed;
    failed.link = {{Operation::Kind::WriteDevice}, "/dev/ttyS0", {}, ExchangeFailure{ExchangeFailure::Cause::NoReply, 3, 98, true, 2}, {}};
    QTest::newRow("write failed, partly taken") << failed << 4
                                                << "writing the device: no reply to request 3 of 98; the device may now hold part of the new settings";
    FlowResult cancelled;
    cancelled.status = FlowResult::Status::Cancelled;
    cancelled.link = {{Operation::Kind::ReadSlot, 2}, "/dev/ttyS0", {}, {}, ExchangeCancel{4, 10, false, 4}};
    QTest::newRow("slot read cancelled") << cancelled << 5 << "reading configurator slot 2: cancelled after 4 of 10 requests";
    FlowResult notOpened;
    notOpened.status = FlowResult::Status::PortNotOpened;
    notOpened.link = {{}, "/dev/ttyS9", "No such file or directory", {}, {}};
    QTest::newRow("port not opened") << notOpened << 3 << "cannot open port /dev/ttyS9: No such file or directory";
}

void TstVexctlCore::stoppedExchange()
{
    QFETCH(FlowResult, result);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const std::optional<CommandResult> stop = stopOf(result);
    QVERIFY(stop);
    QCOMPARE(stop->exitCode, exitCode);
    QCOMPARE(stop->message, message);
}

void TstVexctlCore::resumePointFromStateFile_data()
{
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<bool>("taken");
    const QByteArray good = R"({"file":"/a.vau","sha256":"ab12","port":"/dev/ttyS0","from":36})";
    QTest::newRow("as written") << good << true;
    QTest::newRow("not JSON") << QByteArray("from=36") << false;
    QTest::newRow("no port") << QByteArray(R"({"file":"/a.vau","sha256":"ab12","from":36})") << false;
    QTest::newRow("from zero") << QByteArray(good).replace("36", "0") << false;
    QTest::newRow("from a text") << QByteArray(good).replace("36", "\"36\"") << false;
    QTest::newRow("far too large") << good + QByteArray(70000, ' ') << false;
}

void TstVexctlCore::resumePointFromStateFile()
{
    QFETCH(QByteArray, state);
    QFETCH(bool, taken);
    QDir().mkpath(QFileInfo(resumepoint::statePath()).path());
    QFile file(resumepoint::statePath());
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(state) == state.size());
    file.close();
    const std::optional<ResumePoint> point = resumepoint::load();
    QCOMPARE(point.has_value(), taken);
    if (taken)
        QCOMPARE(*point, (ResumePoint{"/a.vau", "ab12", "/dev/ttyS0", 36}));
    resumepoint::clear();
}

QTEST_GUILESS_MAIN(TstVexctlCore)
#include "tst_vexctlcore.moc"
