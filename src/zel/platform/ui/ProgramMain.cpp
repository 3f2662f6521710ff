/*
 * Runs a program callback and turns its outcome into an exit code: 0 when it returns, 1 when an
 * exception escapes, after one line on standard error. ProgramMain merely puts an application
 * object around RunProgram.
 */
#include <zel/platform/ui/ProgramMain.h>

#include <zel/platform/ui/private/GuardedApplication.h>

#include <zel/platform/core/Exceptions.h>

#include <cstdio>
#include <exception>

namespace zel {

namespace {

void report(const QString &message)
{
    const QByteArray program = QCoreApplication::applicationName().toLocal8Bit();
    std::fprintf(stderr, "%s: %s\n", program.constData(), message.toLocal8Bit().constData());
}

} // namespace

int ProgramMain(int &argc, char **argv, const std::function<void()> &program)
{
    // Outlives the call below, so the application exists for the whole callback and while an error
    // is reported.
    GuardedApplication application(argc, argv);
    return RunProgram(program);
}

int RunProgram(const std::function<void()> &program) noexcept
{
    try {
        program();
        return 0;
    } catch (const Exception &e) {
        report(e.Message());
    } catch (const std::exception &e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QStringLiteral("unknown exception"));
    }
    return 1;
}

} // namespace zel
