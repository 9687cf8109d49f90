#pragma once

#include <QThread>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace korvat {

// The thread the command station's ports live on, with the queue of what is to be sent. Jobs
// run one after the other in the order they were posted; an urgent job (an emergency stop) runs
// before everything still waiting, and also during the pauses of the job being sent, so that
// its frame is the next one on the wire. The windows never wait for a port this way.
class StationQueue {
public:
    using Job = std::function<void()>;

    StationQueue();
    // Sends what is still queued, then ends the thread.
    ~StationQueue();
    StationQueue(const StationQueue&) = delete;
    StationQueue& operator=(const StationQueue&) = delete;

    void post(Job job);
    void postUrgent(Job job);
    // Blocks until every job posted so far has run; for scripts and tests, which must see each
    // command on the wire before their next line.
    void waitUntilIdle();
    // Runs job on the station thread and returns when it has run.
    void runAndWait(Job job);

    // On the station thread: waits this long, running urgent jobs that arrive meanwhile.
    void pause(int milliseconds);
    // On the station thread: the next pause is left out (once), or no longer.
    void skipNextPause(bool skip) { m_skipNextPause = skip; }
    bool onStationThread() const;

private:
    void run();
    // With the lock held: runs the urgent jobs waiting, unlocking around each.
    void runUrgentLocked(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    std::deque<Job> m_urgent;
    bool m_running = false;  // a job is on the station thread
    bool m_inUrgent = false;
    bool m_ending = false;
    bool m_skipNextPause = false;  // only touched on the station thread
    std::unique_ptr<QThread> m_thread;
};

}  // namespace korvat
