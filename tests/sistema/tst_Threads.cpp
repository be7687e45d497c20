// Threads as the system knows them: the calling thread's id (the log's thread column), its lowered
// priority (the compression worker's), and detached threads (the log's writers) waited for at exit.
#include "sistema/Threads.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// The calling thread's priority as the system reports it; higher is more urgent on both systems here.
int PrioridadeAtual()
{
#ifdef Q_OS_WIN
    return GetThreadPriority(GetCurrentThread());
#else
    return -getpriority(PRIO_PROCESS, id_t(gettid()));
#endif
}

} // namespace

class TesteThreads : public QObject
{
    Q_OBJECT

private slots:
    // Each thread its own id, the same for its whole life.
    void idThreadAtual()
    {
        const quint32 xPrincipal = IdThreadAtual();
        QVERIFY(xPrincipal != 0);
        QCOMPARE(IdThreadAtual(), xPrincipal);
        std::vector<quint32> xIds(4);
        std::vector<std::thread> xThreads;
        for (quint32& xId : xIds)
            xThreads.emplace_back([&xId] { xId = IdThreadAtual() == IdThreadAtual() ? IdThreadAtual() : 0; });
        for (std::thread& xThread : xThreads)
            xThread.join();
        std::set<quint32> xDiferentes(xIds.begin(), xIds.end());
        xDiferentes.insert(xPrincipal);
        QCOMPARE(xDiferentes.size(), size_t(5));
        QVERIFY(!xDiferentes.count(0));
    }

    // Lowered for the calling thread alone: the others keep theirs.
    void reduzPrioridade()
    {
        const int xAntes = PrioridadeAtual();
        int xDepois = xAntes;
        int xVizinha = xAntes;
        std::thread([&] {
            ReduzPrioridadeDaThread();
            xDepois = PrioridadeAtual();
        }).join();
        std::thread([&] { xVizinha = PrioridadeAtual(); }).join();
        QVERIFY2(xDepois < xAntes, qPrintable(QStringLiteral("%1 -> %2").arg(xAntes).arg(xDepois)));
        QCOMPARE(PrioridadeAtual(), xAntes);
        QCOMPARE(xVizinha, xAntes);
    }

    // Each work runs once on a thread of its own; the wait for their end returns once all have ended,
    // and not before: a thread held up keeps it waiting until its time runs out.
    void threadsDesligadas()
    {
        constexpr int N = 200;
        std::atomic<int> xFeitas{0};
        std::mutex xTrava;
        std::set<quint32> xIds;
        for (int i = 0; i < N; ++i)
            QVERIFY(IniciaThreadDesligada([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                {
                    std::lock_guard<std::mutex> xGuarda(xTrava);
                    xIds.insert(IdThreadAtual());
                }
                ++xFeitas;
            }));
        QVERIFY(AguardaFimDasThreadsDesligadas(30000));
        QCOMPARE(xFeitas.load(), N);
        QVERIFY(!xIds.count(IdThreadAtual()));

        // What a work raises stays in its thread.
        QVERIFY(IniciaThreadDesligada([] { throw std::runtime_error("perdido"); }));

        std::mutex xPorta;
        std::condition_variable xSinal;
        bool xAberta = false;
        std::atomic<bool> xSaiu{false};
        QVERIFY(IniciaThreadDesligada([&] {
            {
                std::unique_lock<std::mutex> xGuarda(xPorta);
                xSinal.wait(xGuarda, [&] { return xAberta; });
            }
            xSaiu = true;
        }));
        QVERIFY(!AguardaFimDasThreadsDesligadas(100));
        {
            std::lock_guard<std::mutex> xGuarda(xPorta);
            xAberta = true;
        }
        xSinal.notify_all();
        QVERIFY(AguardaFimDasThreadsDesligadas(30000));
        QVERIFY(xSaiu);
    }
};

QTEST_GUILESS_MAIN(TesteThreads)
#include "tst_Threads.moc"
