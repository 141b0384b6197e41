#include "model/Edition.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

QString usage()
{
    return QStringLiteral(
        "Usage: varno-cli [--help | --version]\n"
        "\n"
        "Command-line companion of Varno ") + Edition::programYearText() + QStringLiteral(
        ", the District of Columbia personal property\n"
        "tax return program (FP-31, FP-129A, FP-31P).\n"
        "\n"
        "Options:\n"
        "  --help     show this text\n"
        "  --version  show the program version\n");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QStringLiteral("--help") || args.first() == QStringLiteral("-h")) {
        out << usage();
        return args.isEmpty() ? 1 : 0;
    }
    if (args.first() == QStringLiteral("--version")) {
        out << "varno-cli " << VARNO_VERSION << " (program year " << Edition::ProgramYear << ")\n";
        return 0;
    }
    err << "varno-cli: unknown command '" << args.first() << "'\n\n" << usage();
    return 2;
}
