#include "sistema/Threads.h"

#include <sys/resource.h>
#include <thread>
#include <unistd.h>

quint32 IdThreadAtual()
{
    return static_cast<quint32>(gettid());
}

void ReduzPrioridadeDaThread()
{
    // On Linux a thread has a nice value of its own, set through its id.
    setpriority(PRIO_PROCESS, id_t(gettid()), 10);
}

bool IniciaThreadDesligada(std::function<void()> pTrabalho)
{
    try {
        std::thread([xTrabalho = std::move(pTrabalho)] {
            try {
                xTrabalho();
            } catch (...) {
            }
        }).detach();
        return true;
    } catch (...) {
        return false;
    }
}

bool AguardaFimDasThreadsDesligadas(int)
{
    return true;
}
