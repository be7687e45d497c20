// bench_inicio [--rounds R] [--ini FILE]
//
// Start-up time of the program to its visible main window: R times (default 5) a new process of this
// bench runs the program's own start (ExecutaPrograma: the application, the translations, the main
// window with its start-up check and the loading of its page) in a fresh working folder, with FILE copied
// there as Tarnwick.ini when given (without it the window opens on the settings page, as at a first
// start). A message the start-up shows (the first start's notice) is answered at once and counted,
// so that the figure is the window's. Each start is split where this process can see it:
//
//   process   from asking the system for the process to main(): process creation, loading of the DLLs
//             or shared libraries and their initialisation (under Wine also Wine's own start of a process)
//   program   main() to the window shown: everything of ours before the window can appear
//   display   shown to exposed: the system maps the window and it can be painted
//
// Prints the best and the median of each. Needs a display (Linux: xvfb-run; Windows: scripts/windows/
// bench.sh runs it on Wine's display). Not a test.

#include "app/MessageUtil.h"
#include "app/Principal.h"
#include "app/Programa.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

qint64 Agora()
{
    return QDateTime::currentMSecsSinceEpoch();
}

class TRespondeJa : public TApresentadorMensagem
{
public:
    int vMensagens = 0;
    int Apresenta(const TDialogoMensagem&) override
    {
        ++vMensagens;
        return -1;
    }
};

// Child: the program's start, with the three moments written on standard output; ends once exposed.
int Filho(int argc, char** argv, qint64 pMain)
{
    TRespondeJa xResponde;
    TMessageUtil::DefineApresentador(&xResponde);
    qint64 xMostrada = 0, xExposta = 0;
    const int xResultado = ExecutaPrograma(argc, argv, [&](TfrmPrincipal& pJanela) {
        xMostrada = Agora();
        QDeadlineTimer xLimite(20000);
        while (!(pJanela.windowHandle() && pJanela.windowHandle()->isExposed()) && !xLimite.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        xExposta = Agora();
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
    std::printf("%lld %lld %lld %d\n", pMain, xMostrada, xExposta, xResponde.vMensagens);
    std::fflush(stdout);
    return xResultado;
}

double Mediana(std::vector<double> p)
{
    std::sort(p.begin(), p.end());
    return p.empty() ? 0 : p[p.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const qint64 xMain = Agora();
    if (argc > 1 && std::strcmp(argv[1], "--filho") == 0)
        return Filho(argc, argv, xMain);

    int xRodadas = 5;
    QString xIni;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0)
            xRodadas = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--ini") == 0)
            xIni = QString::fromLocal8Bit(argv[i + 1]);
    }
    QCoreApplication xAplicacao(argc, argv);
    const QString xEu = QCoreApplication::applicationFilePath();

    std::vector<double> xProcesso, xPrograma, xExibicao, xTotal;
    int xMensagens = 0;
    for (int r = 0; r < xRodadas; ++r) {
        QTemporaryDir xPasta;
        if (!xIni.isEmpty() && !QFile::copy(xIni, QDir(xPasta.path()).filePath(QStringLiteral("Tarnwick.ini")))) {
            std::fprintf(stderr, "could not copy %s\n", qPrintable(xIni));
            return 1;
        }
        QProcess xFilho;
        xFilho.setWorkingDirectory(xPasta.path());
        xFilho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const qint64 xInicio = Agora();
        xFilho.start(xEu, {QStringLiteral("--filho")});
        if (!xFilho.waitForFinished(60000) || xFilho.exitCode() != 0) {
            std::fprintf(stderr, "the program did not start and end (exit code %d)\n", xFilho.exitCode());
            return 1;
        }
        const QList<QByteArray> x = xFilho.readAllStandardOutput().trimmed().split(' ');
        if (x.size() != 4) {
            std::fprintf(stderr, "unexpected output of the child\n");
            return 1;
        }
        const qint64 xMainFilho = x[0].toLongLong(), xMostrada = x[1].toLongLong(), xExposta = x[2].toLongLong();
        xProcesso.push_back(double(xMainFilho - xInicio));
        xPrograma.push_back(double(xMostrada - xMainFilho));
        xExibicao.push_back(double(xExposta - xMostrada));
        xTotal.push_back(double(xExposta - xInicio));
        xMensagens = x[3].toInt();
    }
    auto Linha = [](const char* pNome, const std::vector<double>& p) {
        std::printf("  %-34s best %6.0f ms   median %6.0f ms\n", pNome, *std::min_element(p.begin(), p.end()),
                    Mediana(p));
    };
    std::printf("start to a visible window, %d starts, %s; %d start-up message(s) answered at once\n",
                xRodadas, xIni.isEmpty() ? "no Tarnwick.ini (settings page)" : "with the given Tarnwick.ini",
                xMensagens);
    Linha("process (creation, libraries)", xProcesso);
    Linha("program (main to window shown)", xPrograma);
    Linha("display (shown to exposed)", xExibicao);
    Linha("total", xTotal);
    std::printf("  total, median: %.2f s  (goal under Wine <= 1.2 s)\n", Mediana(xTotal) / 1000.0);
    return 0;
}
