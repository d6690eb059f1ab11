/*
 * Checks which command lines are answered with text and an exit code, and which leave the window
 * to open. The table rows each give the arguments and the expected answer; the last test expects
 * no answer at all.
 */
#include <QTest>

#include <string>
#include <vector>

#include "ui/shell/program_info.h"

Q_DECLARE_METATYPE(std::vector<std::string>)

class ProgramInfoTest : public QObject {
    Q_OBJECT

private slots:
    void commandLine_answersWithoutTheWindow_data();
    void commandLine_answersWithoutTheWindow();
    void commandLine_noRequestOpensTheWindow();
};

void ProgramInfoTest::commandLine_answersWithoutTheWindow_data() {
    QTest::addColumn<std::vector<std::string>>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // the start of standard output
    QTest::addColumn<QString>("err");
    // KC_VERSION is joined to its neighbours by the compiler, so the build has to define it as a
    // string literal.
    const QString version = QStringLiteral("kalvorne-config " KC_VERSION "\n");
    const QString usage = QStringLiteral("Usage: kalvorne-config [--help | --version]\n");
    QTest::newRow("--version") << std::vector<std::string>{"--version"} << 0 << version << "";
    QTest::newRow("--help") << std::vector<std::string>{"--help"} << 0 << usage << "";
    QTest::newRow("-h") << std::vector<std::string>{"-h"} << 0 << usage << "";
    QTest::newRow("help wins over version")
        << std::vector<std::string>{"--version", "--help"} << 0 << usage << "";
    QTest::newRow("unknown option") << std::vector<std::string>{"--verbose"} << 2 << ""
                                    << "Unknown option --verbose. Try 'kalvorne-config --help'.\n";
    // An argument that is not an option outranks even --help: exit code 2, the message on standard
    // error and nothing on standard output.
    QTest::newRow("a file is no option either")
        << std::vector<std::string>{"--help", "CONFIG.TXT"} << 2 << ""
        << "Unknown option CONFIG.TXT. Try 'kalvorne-config --help'.\n";
}

void ProgramInfoTest::commandLine_answersWithoutTheWindow() {
    QFETCH(std::vector<std::string>, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const auto answer = kc::ui::answerCommandLine(args);
    // Returns on a missing answer, before the lines below dereference it.
    QVERIFY(answer);
    QCOMPARE(answer->exitCode, exitCode);
    QVERIFY2(QString::fromStdString(answer->out).startsWith(out), answer->out.c_str());
    // Every text starts with an empty one, so the check above passes for any output when none is
    // expected; this one catches it.
    QCOMPARE(answer->out.empty(), out.isEmpty());
    QCOMPARE(QString::fromStdString(answer->err), err);
}

void ProgramInfoTest::commandLine_noRequestOpensTheWindow() {
    QVERIFY(!kc::ui::answerCommandLine({}));
    // What older macOS hands a program started from the Finder.
    QVERIFY(!kc::ui::answerCommandLine(std::vector<std::string>{"-psn_0_1234567"}));
}

QTEST_GUILESS_MAIN(ProgramInfoTest)
#include "program_info_test.moc"
