#include "station/stationqueue.h"

#include <chrono>

namespace korvat {

StationQueue::StationQueue() {
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->setObjectName(QStringLiteral("station"));
    m_thread->start();
}

StationQueue::~StationQueue() {
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    m_thread->wait();
}

void StationQueue::post(Job job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_all();
}

void StationQueue::postUrgent(Job job) {
    {
        std::lock_guard lock(m_mutex);
        m_urgent.push_back(std::move(job));
    }
    m_wake.notify_all();
}

void StationQueue::waitUntilIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && m_urgent.empty() && !m_running; });
}

void StationQueue::runAndWait(Job job) {
    if (onStationThread()) {
        job();
        return;
    }
    bool done = false;
    post([this, &job, &done] {
        job();
        std::lock_guard lock(m_mutex);
        done = true;
        m_idle.notify_all();
    });
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [&done] { return done; });
}

bool StationQueue::onStationThread() const {
    return QThread::currentThread() == m_thread.get();
}

void StationQueue::runUrgentLocked(std::unique_lock<std::mutex>& lock) {
    // A stop sent during the pause of another stop waits for that one to end: two stops never
    // interleave their frames.
    if (m_inUrgent)
        return;
    m_inUrgent = true;
    while (!m_urgent.empty()) {
        Job job = std::move(m_urgent.front());
        m_urgent.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
    m_inUrgent = false;
}

void StationQueue::pause(int milliseconds) {
    if (m_skipNextPause) {
        m_skipNextPause = false;
        milliseconds = 0;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::unique_lock lock(m_mutex);
    for (;;) {
        runUrgentLocked(lock);
        const bool woken =
            m_wake.wait_until(lock, until, [this] { return !m_inUrgent && !m_urgent.empty(); });
        if (!woken)
            return;
    }
}

void StationQueue::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_ending || !m_jobs.empty() || !m_urgent.empty(); });
        m_running = true;
        runUrgentLocked(lock);
        if (!m_jobs.empty()) {
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
        m_running = false;
        if (m_jobs.empty() && m_urgent.empty()) {
            m_idle.notify_all();
            if (m_ending)
                return;
        }
    }
}

}  // namespace korvat
