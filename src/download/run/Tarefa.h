#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// Pieces of work done one after another on a thread of their own (a step's page fetches; each page
// deflated into the step's archive, then its publication), so that the GUI thread only waits for them
// while it keeps handling the window. The thread is made at the first work and kept for the next ones
// until the task is destroyed: a step of 100,000 notes deflates 1,000 pages, and a thread made and
// ended for each costs more than the page on some systems (under Wine, every DLL is told of every
// thread). What a work produces goes where its function puts it; what it raises is kept for Falha.
class TTarefa
{
public:
    TTarefa() = default;
    ~TTarefa() { Encerra(); }
    TTarefa(const TTarefa&) = delete;
    TTarefa& operator=(const TTarefa&) = delete;

    // Starts pTrabalho once the work before it is over.
    void Inicia(std::function<void()> pTrabalho)
    {
        Junta();
        {
            std::lock_guard<std::mutex> xTrava(vTrava);
            vTrabalho = std::move(pTrabalho);
            vPronta = false;
            vFalha = nullptr;
            if (!vThread.joinable())
                vThread = std::thread([this] { Executa(); });
        }
        vSinal.notify_all();
    }

    // Waits up to pMs milliseconds; true when the work is over (or none was started). Over means its
    // function has returned and been destroyed, with whatever it held.
    bool AguardaPor(int pMs)
    {
        std::unique_lock<std::mutex> xTrava(vTrava);
        return vSinal.wait_for(xTrava, std::chrono::milliseconds(pMs), [this] { return vPronta; });
    }

    // Waits until the work is over.
    void Junta()
    {
        std::unique_lock<std::mutex> xTrava(vTrava);
        vSinal.wait(xTrava, [this] { return vPronta; });
    }

    // What the last work raised, once it is over; null when it ended normally.
    std::exception_ptr Falha() const { return vFalha; }

private:
    void Executa()
    {
        std::unique_lock<std::mutex> xTrava(vTrava);
        for (;;) {
            vSinal.wait(xTrava, [this] { return vTrabalho != nullptr || vFim; });
            if (!vTrabalho)
                return;
            std::function<void()> xTrabalho = std::move(vTrabalho);
            vTrabalho = nullptr;
            xTrava.unlock();
            std::exception_ptr xFalha;
            try {
                xTrabalho();
            } catch (...) {
                xFalha = std::current_exception();
            }
            xTrabalho = nullptr; // what it holds (a page of notes) goes before the work counts as over
            xTrava.lock();
            vFalha = xFalha;
            vPronta = true;
            vSinal.notify_all();
        }
    }

    // Lets the work under way finish, then ends the thread.
    void Encerra()
    {
        {
            std::lock_guard<std::mutex> xTrava(vTrava);
            vFim = true;
        }
        vSinal.notify_all();
        if (vThread.joinable())
            vThread.join();
    }

    std::mutex vTrava;
    std::condition_variable vSinal;
    std::function<void()> vTrabalho; // given, not yet taken by the thread
    bool vPronta = true;
    bool vFim = false;
    std::exception_ptr vFalha;
    std::thread vThread; // last: started once the rest exists
};
