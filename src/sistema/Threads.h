#pragma once

#include <QtGlobal>
#include <functional>

// Threads as the system knows them: the calling thread's id and priority, and detached threads.

// The system's id of the calling thread (gettid, GetCurrentThreadId): what the log writes in its lines.
quint32 IdThreadAtual();

// Lowers the calling thread's scheduling priority, so that the other threads of the program come first
// when the processors are busy (POSIX: nice 10 for this thread alone; Windows: below normal).
void ReduzPrioridadeDaThread();

// Starts pTrabalho on a detached thread of its own, which ends when it returns (what it raises is
// dropped). False when no thread could be started: pTrabalho then never runs. Never raises.
bool IniciaThreadDesligada(std::function<void()> pTrabalho);

// Waits up to pMs milliseconds until every thread IniciaThreadDesligada started has ended entirely
// (joined: the system's own work at a thread's end included); true when none is left. Called before a
// process takes its libraries down at exit: a thread still ending then can crash it (Wine runs the
// libraries' clean-up while other threads still run, and a thread ending in the pthreads library after
// that library's clean-up reads freed state; LeakSanitizer's check at exit stops every thread and trips
// over one that is ending).
bool AguardaFimDasThreadsDesligadas(int pMs);
