/*
 * Passes queued functions between two vectors, so the mutex covers only the swap and Drain runs
 * the actions with no lock held.
 */
#include "platform/core/MainThread.h"

#include <exception>
#include <string>

#include "platform/services/Log.h"

namespace eng {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
std::vector<std::function<void()>> g_running;  // only touched by the main thread
}  // namespace

void MainThread::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  g_queue.push_back(std::move(fn));
}

void MainThread::Drain() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_queue.empty()) return;
    // Because the lock is released before the actions run, one of them can call Post without
    // deadlocking on the non-recursive mutex; its new entry lands in g_queue.
    g_running.swap(g_queue);
  }
  for (auto& fn : g_running) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log(std::string("Exception in a main-thread action: ") + e.what());
    } catch (...) {
      Log("Exception in a main-thread action");
    }
  }
  g_running.clear();
}

std::size_t MainThread::pending() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_queue.size();
}

void MainThread::Clear() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_queue.clear();
}

}  // namespace eng
