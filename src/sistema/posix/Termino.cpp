#include "sistema/Termino.h"

#include "sistema/interno/Termino.h"

#include <QSocketNotifier>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t SinaisDeTermino()
{
    sigset_t xSinais;
    sigemptyset(&xSinais);
    sigaddset(&xSinais, SIGINT);
    sigaddset(&xSinais, SIGTERM);
    sigaddset(&xSinais, SIGHUP);
    return xSinais;
}

} // namespace

namespace Termino {

void Bloqueia()
{
    const sigset_t xSinais = SinaisDeTermino();
    pthread_sigmask(SIG_BLOCK, &xSinais, nullptr);
}

void Desbloqueia()
{
    const sigset_t xSinais = SinaisDeTermino();
    pthread_sigmask(SIG_UNBLOCK, &xSinais, nullptr);
}

bool FimDaSessaoConsultado()
{
    return false;
}

void TerminaPor(int pPedido)
{
    const int xSinal = pPedido; // the requests are numbered as the signals
    struct sigaction xPadrao = {};
    xPadrao.sa_handler = SIG_DFL;
    sigemptyset(&xPadrao.sa_mask);
    sigaction(xSinal, &xPadrao, nullptr);
    // Pending for this thread while blocked; delivered, with its default action, as soon as it is unblocked.
    raise(xSinal);
    sigset_t xSo;
    sigemptyset(&xSo);
    sigaddset(&xSo, xSinal);
    pthread_sigmask(SIG_UNBLOCK, &xSo, nullptr);
    _exit(128 + xSinal); // not reached
}

// A signal does not ask first: nothing to show.
void MostraMotivo(quintptr, const QString&) {}

void RetiraMotivo(quintptr) {}

} // namespace Termino

// The blocked signals, read from a signal descriptor that the event loop of the creating thread watches.
struct TAvisoTermino::TVigia
{
    int vDescritor = -1;
    QSocketNotifier* vAviso = nullptr;

    ~TVigia()
    {
        if (vDescritor >= 0)
            close(vDescritor);
    }

    void Le(TAvisoTermino& pAviso)
    {
        signalfd_siginfo xInfo;
        while (read(vDescritor, &xInfo, sizeof xInfo) == ssize_t(sizeof xInfo)) {
            const int xSinal = int(xInfo.ssi_signo);
            if (!Termino::Registra(xSinal)) {
                // Asked again while ending: the user does not want to wait for the clean-up.
                Termino::TerminaComoPedido();
            }
            emit pAviso.Recebido(xSinal);
        }
    }
};

TAvisoTermino::TAvisoTermino(QObject* pParent) : QObject(pParent), vVigia(std::make_unique<TVigia>())
{
    const sigset_t xSinais = SinaisDeTermino();
    vVigia->vDescritor = signalfd(-1, &xSinais, SFD_NONBLOCK | SFD_CLOEXEC);
    if (vVigia->vDescritor < 0)
        return;
    vVigia->vAviso = new QSocketNotifier(vVigia->vDescritor, QSocketNotifier::Read, this);
    connect(vVigia->vAviso, &QSocketNotifier::activated, this, [this] { vVigia->Le(*this); });
}

TAvisoTermino::~TAvisoTermino()
{
    // The notifier (a child) goes before the descriptor it watches.
    delete vVigia->vAviso;
}

bool TAvisoTermino::Ativo() const
{
    return vVigia->vDescritor >= 0;
}
