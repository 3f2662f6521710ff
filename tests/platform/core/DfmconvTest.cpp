/*
 * Drives the dfmconv command-line converter through the Dfmconv helper, which takes the arguments
 * and optional standard input and returns the exit code, standard output and standard error. The
 * conversion tests feed the result of one direction into the other and compare bytes, through
 * temporary files or through "-" for the standard streams. The rest pin down the exit codes: 0 for
 * success, 1 for input that cannot be read or converted, 2 for a wrong command line. Where one run
 * supplies the input of the next, the order of the runs matters.
 */
#include <support/Dfmconv.h>
#include <support/TestPaths.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel::test;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing output shows up as a mismatch
    // against non-empty expected bytes instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray withoutTrailingSpaces(const QByteArray &text)
{
    // Splitting at line feeds and joining with them again keeps the line count and a final
    // newline: "a  \nb \n" becomes "a\nb\n". Only spaces are cut, so a tab or carriage return at a
    // line end stays.
    QByteArrayList lines = text.split('\n');
    for (QByteArray &line : lines)
        while (line.endsWith(' '))
            line.chop(1);
    return lines.join('\n');
}

} // namespace

TEST(Dfmconv, ConvertsFilesBothWays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = dir.filePath(QStringLiteral("form.txt"));
    const QString binary = dir.filePath(QStringLiteral("form.bin"));

    ToolRun run =
        Dfmconv({QStringLiteral("b2t"), DataFile(QStringLiteral("vectors/form.bin")), text});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.err.isEmpty());
    // The stored text is stripped before comparing because the converter is expected to write no
    // spaces at line ends.
    EXPECT_EQ(readFile(text),
              withoutTrailingSpaces(ReadDataFile(QStringLiteral("vectors/form.txt"))));

    // Reads the text the first run just wrote, not the stored vector, so this closes the round
    // trip: the binary must equal the file the test began with.
    run = Dfmconv({QStringLiteral("t2b"), text, binary});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(readFile(binary), ReadDataFile(QStringLiteral("vectors/form.bin")));
}

TEST(Dfmconv, StandardInputAndOutputCarryEveryByte)
{
    // Carriage returns, line feeds, NULs and high bytes must pass through unchanged.
    const QByteArray text = "object A: TA\n  Data = {0D0A1A00FF0A0D}\nend\n";
    ToolRun run = Dfmconv({QStringLiteral("t2b"), QStringLiteral("-"), QStringLiteral("-")}, text);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // The length 28 is explicit because the data holds NULs, which would end a plain C string
    // early. It adds up as 4 for the signature, 3 for TA, 2 for A, 5 for Data, 1 type byte, 4
    // length bytes (7, low byte first), 7 data bytes and 2 closing zeros. The literal is split
    // after \x01 and \x04 because a hex escape would swallow a following A or D as another digit.
    EXPECT_EQ(run.out, QByteArray("TPF0\x02TA\x01"
                                  "A\x04"
                                  "Data\x0A\x07\x00\x00\x00\x0D\x0A\x1A\x00\xFF\x0A\x0D\x00\x00",
                                  28));

    run = Dfmconv({QStringLiteral("b2t"), QStringLiteral("-"), QStringLiteral("-")}, run.out);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // The bytes survive the round trip but the layout does not: the input had the hex digits on
    // the property line, while the converter puts them on a line of their own.
    EXPECT_EQ(run.out, "object A: TA\n  Data = {\n    0D0A1A00FF0A0D}\nend\n");
}

TEST(Dfmconv, RealFormsComeBackInTheClassicLayout)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString binary = dir.filePath(QStringLiteral("form.bin"));
    const QString text = dir.filePath(QStringLiteral("form.dfm"));
    for (const char *form : {"forms/acbr-TEFD-frObtemCampo.dfm", "forms/synedit-HashTableGen.dfm",
                             "forms/radstudio104-TimePicker-uMain.fmx"}) {
        const QString source = DataFile(QString::fromLatin1(form));
        ToolRun run = Dfmconv({QStringLiteral("t2b"), source, binary});
        // Must stop the test here: both temporary files are reused for each form, so going on
        // after a failure could convert the binary left by the previous form.
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        run = Dfmconv({QStringLiteral("b2t"), binary, text});
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        // Compares raw bytes with no trimming or line-end conversion, so spacing, wrapping and
        // line ends must all match the source form.
        EXPECT_EQ(readFile(text), readFile(source)) << form;
    }
}

TEST(Dfmconv, CodePageAndStyleOptions)
{
    const QByteArray legacy = ReadDataFile(QStringLiteral("forms-legacy/acbr-TrocoTeste1.dfm"));
    ToolRun run =
        Dfmconv({QStringLiteral("t2b"), QStringLiteral("-"), QStringLiteral("-")}, legacy);
    // Without a code page the text is refused as a failed conversion (1), not as bad usage (2),
    // and the error names the option that helps.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("--codepage")) << run.err.constData();

    run = Dfmconv({QStringLiteral("--codepage"), QStringLiteral("cp1252"), QStringLiteral("t2b"),
                   QStringLiteral("-"), QStringLiteral("-")},
                  legacy);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QByteArray binary = run.out;

    run = Dfmconv({QStringLiteral("b2t"), QStringLiteral("-"), QStringLiteral("-")}, binary);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // The single byte E9 is 233, which the default style writes as the code #233 between two
    // quoted pieces.
    EXPECT_TRUE(run.out.contains("    Caption = 'Lista de C'#233'dulas e Moedas'\n"))
        << run.out.constData();

    // Here the option follows the operands, while --codepage above came before the mode; both
    // positions have to work.
    run = Dfmconv({QStringLiteral("b2t"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("--style"), QStringLiteral("lazarus")},
                  binary);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // The lazarus style keeps the character inside the quotes as UTF-8, C3 A9. The literal is
    // split because the d of "dulas" would otherwise be read as a hex digit of \xA9.
    EXPECT_TRUE(run.out.contains("    Caption = 'Lista de C\xC3\xA9"
                                 "dulas e Moedas'\n"))
        << run.out.constData();

    // An unknown code page, an unknown style, and an option whose value is missing because it is
    // the last argument.
    const QList<QStringList> refused{
        {QStringLiteral("--codepage"), QStringLiteral("cp9999"), QStringLiteral("b2t"),
         QStringLiteral("-"), QStringLiteral("-")},
        {QStringLiteral("--style"), QStringLiteral("delphi"), QStringLiteral("b2t"),
         QStringLiteral("-"), QStringLiteral("-")},
        {QStringLiteral("b2t"), QStringLiteral("-"), QStringLiteral("-"),
         QStringLiteral("--codepage")},
    };
    for (const QStringList &arguments : refused) {
        // The input is the binary converted successfully above, so only the arguments can cause
        // the failure.
        run = Dfmconv(arguments, binary);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("dfmconv: ")) << run.err.constData();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(Dfmconv, MalformedInputFailsWithOneLineSayingWhere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("out"));
    struct Case
    {
        const char *mode;
        QByteArray input;
        const char *message;
    };
    const Case cases[] = {
        {"t2b", "object A: TA\n  Left = 'open\nend\n",
         "dfmconv: standard input: Unterminated string at line 2, column 10\n"},
        {"b2t", ReadDataFile(QStringLiteral("vectors/form.bin")).left(44),
         "dfmconv: standard input: Unexpected end of stream: a string of 9 bytes does not fit at "
         "byte 42\n"},
        {"b2t", "object A: TA\nend\n",
         "dfmconv: standard input: Invalid stream format: expected the signature TPF0 at byte 0\n"},
    };
    for (const Case &c : cases) {
        const ToolRun run =
            Dfmconv({QString::fromLatin1(c.mode), QStringLiteral("-"), output}, c.input);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, QByteArray(c.message));
        // The cases share one output path that the test itself does not create, so its presence
        // means that a failed run wrote it.
        EXPECT_FALSE(QFile::exists(output)) << "no output is written for malformed input";
    }

    const ToolRun missing =
        Dfmconv({QStringLiteral("b2t"), dir.filePath(QStringLiteral("none.bin")), output});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith("dfmconv: cannot read ")) << missing.err.constData();
    // Exactly one newline means the message is a single line, even though the middle of it depends
    // on the temporary path.
    EXPECT_EQ(missing.err.count('\n'), 1);
}

TEST(Dfmconv, BadUsageExitsWithTwoAndHelpWithZero)
{
    // In order: no arguments, both operands missing, the output missing, an unknown mode, and one
    // operand too many.
    const QList<QStringList> badUsages{
        {},
        {QStringLiteral("b2t")},
        {QStringLiteral("b2t"), QStringLiteral("-")},
        {QStringLiteral("x2y"), QStringLiteral("-"), QStringLiteral("-")},
        {QStringLiteral("b2t"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")},
    };
    for (const QStringList &arguments : badUsages) {
        const ToolRun run = Dfmconv(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains("usage: dfmconv b2t|t2b IN OUT")) << run.err.constData();
        EXPECT_TRUE(run.out.isEmpty());
    }

    const ToolRun help = Dfmconv({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    // Requested help goes to standard output, whereas the same usage text goes to standard error
    // when the command line is wrong.
    EXPECT_TRUE(help.out.startsWith("usage: dfmconv b2t|t2b IN OUT")) << help.out.constData();
    EXPECT_TRUE(help.err.isEmpty());
}

TEST(Dfmconv, ListsTheRegisteredClassesWithTheToolsListFirst)
{
    const ToolRun run = Dfmconv({QStringLiteral("classes")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QByteArrayList classes = run.out.split('\n');
    const qsizetype list = classes.indexOf("KQListComponents");
    // indexOf gives -1 for a missing name, so this must hold before the next check; otherwise a
    // position of 0 or more would pass against -1. A missing KQTextFile still fails there, as -1
    // is not greater than the list's position.
    ASSERT_GE(list, 0) << run.out.constData();
    EXPECT_GT(classes.indexOf("KQTextFile"), list);
    EXPECT_FALSE(classes.contains("TForm")) << "the converter links no widgets";
}
