#include "sistema/Threads.h"

#include <windows.h>

#include <process.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The handles of the detached threads that may not have ended yet. A handle is closed once its thread
// has ended (looked at each time a thread starts, and while waiting): one per running thread is kept.
// Made once and never destroyed: writers of the log start and end during the process's exit.
struct TDesligadas
{
    std::mutex vTrava;
    std::vector<HANDLE> vHandles;

    // Closes the handles of the threads that have ended. Under vTrava.
    void Recolhe()
    {
        vHandles.erase(std::remove_if(vHandles.begin(), vHandles.end(),
                                      [](HANDLE h) {
                                          if (WaitForSingleObject(h, 0) != WAIT_OBJECT_0)
                                              return false;
                                          CloseHandle(h);
                                          return true;
                                      }),
                       vHandles.end());
    }
};

TDesligadas& Desligadas()
{
    static TDesligadas* const xDesligadas = new TDesligadas;
    return *xDesligadas;
}

unsigned __stdcall Executa(void* pTrabalho)
{
    std::unique_ptr<std::function<void()>> xTrabalho(static_cast<std::function<void()>*>(pTrabalho));
    try {
        (*xTrabalho)();
    } catch (...) {
    }
    return 0;
}

} // namespace

quint32 IdThreadAtual()
{
    return static_cast<quint32>(GetCurrentThreadId());
}

void ReduzPrioridadeDaThread()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

bool IniciaThreadDesligada(std::function<void()> pTrabalho)
{
    try {
        auto xTrabalho = std::make_unique<std::function<void()>>(std::move(pTrabalho));
        TDesligadas& xDesligadas = Desligadas();
        std::lock_guard<std::mutex> xTrava(xDesligadas.vTrava);
        xDesligadas.Recolhe();
        xDesligadas.vHandles.reserve(xDesligadas.vHandles.size() + 1); // before the thread exists
        // The C runtime's own thread start, so the thread has what the runtime keeps per thread.
        const auto xHandle = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Executa, xTrabalho.get(), 0, nullptr));
        if (!xHandle)
            return false;
        xTrabalho.release(); // the thread's now
        xDesligadas.vHandles.push_back(xHandle);
        return true;
    } catch (...) {
        return false;
    }
}

bool AguardaFimDasThreadsDesligadas(int pMs)
{
    const auto xLimite = std::chrono::steady_clock::now() + std::chrono::milliseconds(pMs);
    TDesligadas& xDesligadas = Desligadas();
    // Held throughout: the handles waited for stay open meanwhile.
    std::lock_guard<std::mutex> xTrava(xDesligadas.vTrava);
    for (;;) {
        xDesligadas.Recolhe();
        if (xDesligadas.vHandles.empty())
            return true;
        const auto xResta = std::chrono::duration_cast<std::chrono::milliseconds>(
            xLimite - std::chrono::steady_clock::now());
        if (xResta.count() <= 0)
            return false;
        const DWORD xQuantos = DWORD(std::min<std::size_t>(xDesligadas.vHandles.size(), MAXIMUM_WAIT_OBJECTS));
        WaitForMultipleObjects(xQuantos, xDesligadas.vHandles.data(), TRUE, DWORD(xResta.count()));
    }
}
