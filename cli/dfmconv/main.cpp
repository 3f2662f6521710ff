/*
 * Converts component streams between binary and text from the command line. main answers the help
 * and class list requests first, then separates options from the three positional arguments, reads
 * the whole input, converts it in memory and writes the result. Errors go to standard error and
 * are reflected in the exit code, which leaves standard output to the converted data.
 */
#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/ObjectBinaryToText.h>
#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/core/TPersistent.h>

#include <QFile>
#include <QStringList>
#include <cstdio>
#include <cstring>

namespace {

// Returned through fail when reading, converting or writing goes wrong; ExitUsage is for a command
// line that cannot be acted on.
constexpr int ExitMalformed = 1;
constexpr int ExitUsage = 2;

const char usage[] =
    "usage: dfmconv b2t|t2b IN OUT [--codepage NAME] [--style classic|lazarus]\n"
    "       dfmconv classes\n"
    "  b2t converts a binary component stream to its text form, t2b the text form to a binary "
    "stream;\n"
    "  - as IN or OUT is standard input or output;\n"
    "  --codepage NAME reads bytes that are not UTF-8 in that code page (cp1252, cp1251, ...),\n"
    "    in the text, which is otherwise refused, and in the strings of a binary stream, which\n"
    "    are otherwise read as cp1252;\n"
    "  --style lazarus writes the text as Lazarus does (raw UTF-8, strings on one line), classic\n"
    "    (the default) as the classic IDE does;\n"
    "  classes lists the classes a description may name, in the order of their registration\n";

// For messages about the input only; main names standard output itself.
QString displayName(const QString &path)
{
    return path == QLatin1String("-") ? QStringLiteral("standard input") : path;
}

// Reads all of IN. Returns false with a reason when it cannot.
bool readInput(const QString &path, QByteArray &bytes, QString &reason)
{
    QFile file;
    // The comma expression sets the name before opening, which keeps both cases in one
    // conditional.
    const bool opened = path == QLatin1String("-")
                            ? file.open(stdin, QIODevice::ReadOnly)
                            : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        reason = file.errorString();
        return false;
    }
    bytes = file.readAll();
    // readAll returns whatever it got and does not report a failure itself, so a read broken off
    // halfway shows only in error().
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    return true;
}

bool writeOutput(const QString &path, const QByteArray &bytes, QString &reason)
{
    QFile file;
    const bool opened = path == QLatin1String("-")
                            ? file.open(stdout, QIODevice::WriteOnly)
                            : (file.setFileName(path), file.open(QIODevice::WriteOnly));
    // The flush pushes buffered bytes out now, so that a full disk, for instance, is reported here
    // and not lost when the file closes in its destructor.
    if (!opened || file.write(bytes) != bytes.size() || !file.flush()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

// Sets --codepage or --style from its value; false, after saying why, when the value is wrong.
bool setOption(const QString &option, const QString &value, zel::TextFormOptions &options)
{
    // Expects one of the two option names that main lets through, so whatever is not --codepage is
    // treated as --style. A bad style is thrown as an exception to share the reporting below with
    // errors from CodePage.
    try {
        if (option == QLatin1String("--codepage"))
            options.codePage = zel::CodePage(value);
        else if (value == QLatin1String("lazarus"))
            options.style = zel::TextFormStyle::Lazarus;
        else if (value == QLatin1String("classic"))
            options.style = zel::TextFormStyle::Classic;
        else
            throw zel::EConvertError(
                QStringLiteral("unknown style '%1'; use classic or lazarus").arg(value));
    } catch (const zel::Exception &e) {
        std::fprintf(stderr, "dfmconv: %s: %s\n", option.toLocal8Bit().constData(),
                     e.Message().toLocal8Bit().constData());
        return false;
    }
    return true;
}

// Returns the exit code so that main can report and leave in one statement.
int fail(const QString &message)
{
    std::fprintf(stderr, "dfmconv: %s\n", message.toLocal8Bit().constData());
    return ExitMalformed;
}

} // namespace

int main(int argc, char **argv)
{
    // Recognised only as the sole argument, as is the class list below.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "classes") == 0) {
        for (const zel::TComponentClass componentClass : zel::RegisteredClasses())
            std::printf("%s\n", zel::StreamClassName(*componentClass).toUtf8().constData());
        return 0;
    }
    zel::TextFormOptions options;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // Options may stand anywhere: "b2t a --style lazarus b" leaves b2t, a and b. An option
        // given twice keeps its last value, and an unknown one counts as a positional argument.
        if (argument != QLatin1String("--codepage") && argument != QLatin1String("--style")) {
            arguments.append(argument);
        } else if (++i == argc) {
            // The increment has already moved i past the option, so its name is at i - 1.
            std::fprintf(stderr, "dfmconv: %s needs a value\n", argv[i - 1]);
            std::fputs(usage, stderr);
            return ExitUsage;
        } else if (!setOption(argument, QString::fromLocal8Bit(argv[i]), options)) {
            return ExitUsage;
        }
    }
    // value(0) gives an empty string when there are no arguments, where indexing would be out of
    // range; the count is checked next.
    const QString mode = arguments.value(0);
    if (arguments.size() != 3 || (mode != QLatin1String("b2t") && mode != QLatin1String("t2b"))) {
        // The mode is blamed only when the count is right; otherwise the usage text alone is
        // printed.
        if (arguments.size() == 3)
            std::fprintf(stderr, "dfmconv: unknown conversion '%s'\n",
                         mode.toLocal8Bit().constData());
        std::fputs(usage, stderr);
        return ExitUsage;
    }
    const QString in = arguments[1];
    const QString out = arguments[2];

    QByteArray input;
    QString reason;
    if (!readInput(in, input, reason))
        return fail(QStringLiteral("cannot read %1: %2").arg(displayName(in), reason));
    // The output file is opened only after the conversion has succeeded, so malformed input leaves
    // an existing OUT untouched, and IN and OUT may be the same file.
    zel::TMemoryStream source(input);
    zel::TMemoryStream target;
    try {
        if (mode == QLatin1String("b2t"))
            zel::ObjectBinaryToText(source, target, options);
        else
            zel::ObjectTextToBinary(source, target, options);
    } catch (const zel::Exception &e) {
        return fail(QStringLiteral("%1: %2").arg(displayName(in), e.Message()));
    }
    if (!writeOutput(out, target.Bytes(), reason))
        return fail(
            QStringLiteral("cannot write %1: %2")
                .arg(out == QLatin1String("-") ? QStringLiteral("standard output") : out, reason));
    return 0;
}
