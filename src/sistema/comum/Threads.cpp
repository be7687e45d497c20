#include "sistema/Threads.h"

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace {

// The detached threads that may still be running. Each marks its end under the lock as its last act,
// and is joined later: joined rather than detached so that a wait at exit knows them gone, the system's
// own work at a thread's end included (a join waits for it on both systems).
// Starting a thread joins only the oldest ended ones, and only once there are many: one that has just
// marked its end may still be in that work (under Wine a round trip to its server and the loader's
// lock), which whoever starts the next one (the fetch, logging a page) need not wait for.
// Made once and never destroyed: writers of the log start and end during the process's exit.
const std::size_t GUARDADAS_NO_MAXIMO = 64;

struct TDesligada
{
    std::thread vThread;
    bool vFim = false;
};

struct TDesligadas
{
    std::mutex vTrava;
    std::condition_variable vSinal;
    std::list<TDesligada> vThreads;

    // Joins the threads that have marked their end, oldest first, while more than pGuardadas are listed.
    // Under vTrava.
    void Recolhe(std::size_t pGuardadas = 0)
    {
        for (auto i = vThreads.begin(); i != vThreads.end() && vThreads.size() > pGuardadas;) {
            if (i->vFim) {
                i->vThread.join();
                i = vThreads.erase(i);
            } else {
                ++i;
            }
        }
    }
};

TDesligadas& Desligadas()
{
    static TDesligadas* const xDesligadas = new TDesligadas;
    return *xDesligadas;
}

} // namespace

bool IniciaThreadDesligada(std::function<void()> pTrabalho)
{
    TDesligadas& xDesligadas = Desligadas();
    std::lock_guard<std::mutex> xTrava(xDesligadas.vTrava);
    if (xDesligadas.vThreads.size() >= GUARDADAS_NO_MAXIMO)
        xDesligadas.Recolhe(GUARDADAS_NO_MAXIMO / 2);
    try {
        TDesligada& xEntrada = xDesligadas.vThreads.emplace_back();
        try {
            xEntrada.vThread = std::thread([&xDesligadas, &xEntrada, xTrabalho = std::move(pTrabalho)]() mutable {
                try {
                    xTrabalho();
                } catch (...) {
                }
                xTrabalho = nullptr;
                {
                    std::lock_guard<std::mutex> xGuarda(xDesligadas.vTrava);
                    xEntrada.vFim = true;
                }
                xDesligadas.vSinal.notify_all();
            });
        } catch (...) {
            xDesligadas.vThreads.pop_back();
            return false;
        }
        return true;
    } catch (...) {
        return false; // no room for the entry
    }
}

bool AguardaFimDasThreadsDesligadas(int pMs)
{
    const auto xLimite = std::chrono::steady_clock::now() + std::chrono::milliseconds(pMs);
    TDesligadas& xDesligadas = Desligadas();
    std::unique_lock<std::mutex> xTrava(xDesligadas.vTrava);
    for (;;) {
        xDesligadas.Recolhe();
        if (xDesligadas.vThreads.empty())
            return true;
        if (xDesligadas.vSinal.wait_until(xTrava, xLimite) == std::cv_status::timeout) {
            xDesligadas.Recolhe();
            return xDesligadas.vThreads.empty();
        }
    }
}
