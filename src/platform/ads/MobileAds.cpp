/*
 * Simulates an ad network with one queue of timed events. Loads and shows update their state on
 * the calling thread and queue a Job, and RunDueLocked raises it when due, from the SDK thread or,
 * with the Frame clock, from OnFrameStart. An ad object shares its AdCore with its queued jobs, so
 * a job can outlive the object and is then skipped through the destroyed flag. Sim holds the
 * common state under one mutex, while the full-screen ad belongs to the main thread. Handlers run
 * with that mutex released, so they can call back into the API.
 */
#include "platform/ads/MobileAds.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <queue>
#include <random>
#include <thread>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdsSimulation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"

namespace eng::ads {

// ---------------------------------------------------------------------------
// [SECTION] Shared state of one ad object

namespace detail {

enum class Kind : std::uint8_t { Banner, Interstitial, Rewarded };

// What an ad handle and the SDK thread share. Everything the SDK thread reads
// or writes here is atomic or has its own lock.
struct AdCore {
  AdCore(Kind k, std::string u) : kind(k), unit(std::move(u)) {}

  const Kind kind;
  const std::string unit;
  // Held while one of this ad's events runs; Destroy takes it too, so once
  // Destroy has returned no handler of this ad is running or will run.
  std::recursive_mutex raiseMutex;
  // Goes from false to true once and never back.
  std::atomic<bool> destroyed{false};
  // Cleared by a new load, by Destroy and by an attempt to show a ready full-screen ad; a banner
  // stays loaded while it is on screen.
  std::atomic<bool> loaded{false};
  std::atomic<bool> shown{true};  // banner: Show/Hide
  std::atomic<std::uint64_t> loadSeq{0};  // an older load's answer is dropped

  AdEvent<> loadedEvent;
  AdEvent<const std::string&> failedToLoadEvent;
  AdEvent<> openingEvent;
  AdEvent<> closedEvent;
  AdEvent<const std::string&> failedToShowEvent;
  AdEvent<const Reward&> earnedEvent;
};

}  // namespace detail

using detail::AdCore;
using detail::Kind;

namespace {

// ---------------------------------------------------------------------------
// [SECTION] The simulation's state

constexpr float kReferenceWidth = 1080.f;
constexpr float kReferenceHeight = 1920.f;
// The reference canvas is 360 dp wide, so one dp is three reference pixels.
constexpr float kDpPerReferencePixel = 3.f;
// Slack for comparing times that rounding has pulled apart. A request at 0.1 with latency 0.2 is
// due at 0.30000000000000004, and this lets it run in the frame at 0.3.
constexpr double kEpsilon = 1e-9;

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Banner: return "banner";
    case Kind::Interstitial: return "interstitial";
    case Kind::Rewarded: return "rewarded";
  }
  return "banner";
}

// The shared core keeps the ad's state alive while the event waits, which is why the queued
// lambdas can hold a raw AdCore pointer.
struct Job {
  double due = 0.0;
  std::uint64_t seq = 0;
  std::shared_ptr<AdCore> core;  // null for SDK-wide events
  std::function<void()> run;
};

// priority_queue puts the greatest element on top, so ordering by "later" brings the earliest job
// there. Jobs with equal due times leave in the order they were queued: seq 4 before seq 5.
struct JobLater {
  bool operator()(const Job& a, const Job& b) const { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
};

// The ad on screen. Main thread only.
struct FullScreenAd {
  // Null means that no full-screen ad is up; the other fields count only while this is set.
  std::shared_ptr<AdCore> core;
  double shownAt = 0.0;
  // Set once the countdown of a rewarded ad has run out; until then CloseFullScreen refuses to
  // close it.
  bool earned = false;
  // Ids instead of pointers: the objects are looked up at each use and a failed lookup is skipped.
  // 0 stands for no overlay.
  std::uint64_t overlayId = 0;
  std::uint64_t closeId = 0;
};

struct Sim {
  std::mutex mutex;
  std::condition_variable workerCv;  // the SDK thread waits here
  std::condition_variable tickCv;    // the main thread waits here for a tick
  AdsConfig config;
  std::mt19937 rng{1};
  std::priority_queue<Job, std::vector<Job>, JobLater> jobs;
  std::uint64_t nextSeq = 0;
  double gameNow = 0.0;
  // The handshake of the Game clock: a frame raises tickAsked and waits until the SDK thread has
  // brought tickDone level with it.
  std::uint64_t tickAsked = 0;
  std::uint64_t tickDone = 0;
  bool stop = false;
  bool workerRunning = false;
  std::thread worker;
  // Zero point of the Real clock. steady_clock does not jump when the system time is changed.
  std::chrono::steady_clock::time_point epoch = std::chrono::steady_clock::now();
  std::vector<RecordedRequest> requests;
  RequestConfiguration requestConfiguration;
  bool initialized = false;
  std::string appId;
  // Weak, so the list keeps no banner alive. Each LoadAd adds an entry, so one banner can be
  // listed several times; BannerVisible needs just one match.
  std::vector<std::weak_ptr<AdCore>> banners;
  // Half the reference canvas, used for the banner height until the first OnFrameStart brings the
  // real size.
  float screenW = 540.f;
  float screenH = 960.f;

  FullScreenAd fullScreen;  // main thread only
};

// Never destroyed: ad objects torn down at exit may still reach it.
Sim& S() {
  static Sim* sim = new Sim;
  return *sim;
}

// As with the other names ending in Locked, the caller holds s.mutex.
double RealNowLocked(const Sim& s) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.epoch).count();
}

// Outside the Real clock, time stands still between frames: everything queued during one frame is
// counted from that frame's published time.
double NowLocked(const Sim& s) { return s.config.clock == AdsClock::Real ? RealNowLocked(s) : s.gameNow; }

// Runs every job due by `limit`; the lock is let go while a job runs.
void RunDueLocked(Sim& s, std::unique_lock<std::mutex>& lock, double limit) {
  // The queue is looked at afresh after each job, because a handler may have queued more or Reset
  // may have asked for a stop. A new job that is already due by the limit runs in this same pass.
  while (!s.stop && !s.jobs.empty() && s.jobs.top().due <= limit + kEpsilon) {
    Job job = s.jobs.top();
    s.jobs.pop();
    // s.mutex is not recursive, and handlers may call LoadAd or other methods that lock it, so
    // holding it here would deadlock.
    lock.unlock();
    if (job.core) {
      std::lock_guard<std::recursive_mutex> raise(job.core->raiseMutex);
      // Tested under raiseMutex: either this job sees the flag and does nothing, or DestroyCore
      // waits for it to finish.
      if (!job.core->destroyed.load()) job.run();
    } else {
      job.run();
    }
    // A captured object's destructor may itself call into the ads API and lock s.mutex.
    job = Job{};  // drop the handlers' captures outside the lock
    lock.lock();
  }
}

void WorkerLoop() {
  Sim& s = S();
  std::unique_lock<std::mutex> lock(s.mutex);
  // The clock is read again on each round, since Configure can change it while the thread sleeps;
  // the wait conditions include that change for the same reason.
  while (!s.stop) {
    if (s.config.clock == AdsClock::Frame) {
      // The frames raise everything now; the thread idles until that changes.
      s.workerCv.wait(lock, [&] { return s.stop || s.config.clock != AdsClock::Frame; });
    } else if (s.config.clock == AdsClock::Game) {
      s.workerCv.wait(lock, [&] { return s.stop || s.tickAsked != s.tickDone || s.config.clock != AdsClock::Game; });
      if (s.stop || s.config.clock != AdsClock::Game) continue;
      // Noted before the jobs run, because the lock is released during them. Only the tick seen
      // here is reported as done, not one asked for meanwhile.
      const std::uint64_t tick = s.tickAsked;
      RunDueLocked(s, lock, s.gameNow);
      s.tickDone = tick;
      s.tickCv.notify_all();
    } else if (s.jobs.empty()) {
      s.workerCv.wait(lock, [&] { return s.stop || !s.jobs.empty() || s.config.clock != AdsClock::Real; });
    } else {
      const double due = s.jobs.top().due;
      if (RealNowLocked(s) + kEpsilon < due) {
        s.workerCv.wait_until(lock, s.epoch + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(due)));
        // Waking does not prove the job is due: an earlier job, a stop or a new clock may have
        // ended the wait, so the loop decides again.
        continue;
      }
      RunDueLocked(s, lock, RealNowLocked(s));
    }
  }
  // Lets go of a frame that may still be waiting for its tick when the thread ends.
  s.tickDone = s.tickAsked;
  s.tickCv.notify_all();
}

// Queues `run` to be raised from the SDK thread `delay` seconds from now.
void Schedule(std::shared_ptr<AdCore> core, double delay, std::function<void()> run) {
  Sim& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  Job job;
  // A negative delay counts as zero. With the Game clock, a request in the frame at 2.0 with
  // latency 0.3 is due at 2.3.
  job.due = NowLocked(s) + std::max(0.0, delay);
  job.seq = s.nextSeq++;
  job.core = std::move(core);
  job.run = std::move(run);
  s.jobs.push(std::move(job));
  // The thread starts with the first event that needs it and then stays until Reset, even if the
  // clock is later switched to Frame.
  if (!s.workerRunning && s.config.clock != AdsClock::Frame) {
    s.stop = false;
    s.workerRunning = true;
    s.worker = std::thread(WorkerLoop);
  }
  // The new job may be due before the one the thread is sleeping for, so it has to work out its
  // wait again.
  s.workerCv.notify_all();
}

// Draws from the same generator as StartLoad, so the order of loads and shows decides which draw
// each one gets.
double Roll() {
  Sim& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return std::uniform_real_distribution<double>(0.0, 1.0)(s.rng);
}

// Records the request and answers it after the latency.
void StartLoad(const std::shared_ptr<AdCore>& core, const AdRequest& request) {
  if (core->destroyed.load()) {
    Log("Ads: LoadAd on a destroyed ad is ignored");
    return;
  }
  Sim& s = S();
  double latency = 0.0;
  bool filled = true;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    RecordedRequest r;
    r.kind = KindName(core->kind);
    r.unit = core->unit;
    const auto& rc = s.requestConfiguration;
    // The request's own tag wins over the configuration's.
    if (request.childDirected()) r.childDirected = *request.childDirected();
    else r.childDirected = rc.tagForChildDirectedTreatment == TagForChildDirectedTreatment::True;
    r.maxAdContentRating = rc.maxAdContentRating;
    for (const auto& [key, value] : request.extras()) {
      r.extras.emplace_back(key, value);
      // A rating given as an extra counts only when the request configuration sets none.
      if (key == "max_ad_content_rating" && r.maxAdContentRating.empty()) r.maxAdContentRating = value;
    }
    s.requests.push_back(std::move(r));
    latency = s.config.latency;
    // The draw lies in [0, 1), so fill 1 fills each request and fill 0 fills none. It is made now
    // rather than when the answer is due, which keeps the sequence independent of latency.
    filled = std::uniform_real_distribution<double>(0.0, 1.0)(s.rng) < s.config.fill;
    if (core->kind == Kind::Banner) {
      std::erase_if(s.banners, [](const std::weak_ptr<AdCore>& w) { return w.expired(); });
      s.banners.push_back(core);
    }
  }
  // A banner that loads again is off the screen until its new answer arrives, and stays off if
  // that answer is "No fill."
  core->loaded.store(false);
  // fetch_add returns the old count, so the first load gets number 1. If a second load follows
  // before the answer, loadSeq is 2 when job 1 runs, and that job ends without raising anything.
  const std::uint64_t seq = core->loadSeq.fetch_add(1) + 1;
  AdCore* raw = core.get();
  Schedule(core, latency, [raw, seq, filled] {
    if (raw->loadSeq.load() != seq) return;  // a newer LoadAd replaced this one
    if (filled) {
      raw->loaded.store(true);
      raw->loadedEvent.Raise();
    } else {
      raw->failedToLoadEvent.Raise("No fill.");
    }
  });
}

void RemoveOverlay(FullScreenAd& fs);

void DestroyCore(const std::shared_ptr<AdCore>& core) {
  // Destroy followed by the destructor comes here twice; exchange lets only the first call do the
  // work.
  if (!core || core->destroyed.exchange(true)) return;
  // A destroyed ad that is on screen goes away with it (main thread: ads are
  // destroyed by their owners); it raises nothing more.
  if (S().fullScreen.core == core) {
    RemoveOverlay(S().fullScreen);
    S().fullScreen = FullScreenAd{};
  }
  // The destroyed flag was set before raiseMutex is taken below, so a job that gets the mutex
  // later skips its handler. The mutex is recursive, so a handler that destroys its own ad does
  // not block on itself.
  core->loaded.store(false);
  // Wait for a handler of this ad that the SDK thread is running right now.
  std::lock_guard<std::recursive_mutex> raise(core->raiseMutex);
  // Queued jobs may keep the core alive for a while yet; clearing the events drops their handlers
  // now instead of with the core.
  core->loadedEvent.Clear();
  core->failedToLoadEvent.Clear();
  core->openingEvent.Clear();
  core->closedEvent.Clear();
  core->failedToShowEvent.Clear();
  core->earnedEvent.Clear();
}

// Failures take the queue like other events, so Show does not call the handler itself.
void FailToShow(const std::shared_ptr<AdCore>& core, std::string message) {
  AdCore* raw = core.get();
  Schedule(core, 0.0, [raw, message = std::move(message)] { raw->failedToShowEvent.Raise(message); });
}

// ---------------------------------------------------------------------------
// [SECTION] The full-screen layer

constexpr Rect kCloseRect{880.f, 60.f, 160.f, 160.f};

// With no world, or with the object already gone, only the ids are reset, so this can be called
// when no overlay exists.
void RemoveOverlay(FullScreenAd& fs) {
  if (World* w = World::Current()) {
    if (GameObject* o = w->FindById(fs.overlayId)) {
      o->SetActive(false);
      Destroy(o);
    }
  }
  fs.overlayId = 0;
  fs.closeId = 0;
}

// Without a current world no objects are made and the ids stay 0; the ad still counts as showing
// and is drawn, because that depends on fs.core.
void AddOverlay(FullScreenAd& fs, bool closable) {
  World* w = World::Current();
  if (!w) return;
  GameObject* o = w->CreateObject("AdOverlay");
  o->rect = Rect{0.f, 0.f, kReferenceWidth, kReferenceHeight};
  o->AddComponent<AdOverlayLayer>();
  GameObject* close = o->CreateChild("Close");
  close->rect = kCloseRect;
  close->AddComponent<AdOverlayClose>();
  // A rewarded ad starts with its button inactive; OnFrameStart activates it when the reward is
  // earned.
  close->SetActive(closable);
  // The full-screen state is kept outside the scenes, so its overlay has to outlive a scene change
  // too.
  DontDestroyOnLoad(o);
  fs.overlayId = o->id();
  fs.closeId = close->id();
}

void ShowFullScreen(const std::shared_ptr<AdCore>& core) {
  if (core->destroyed.load()) {
    Log("Ads: Show on a destroyed ad is ignored");
    return;
  }
  Sim& s = S();
  if (!core->loaded.load()) {
    FailToShow(core, "The ad is not ready.");
    return;
  }
  if (s.fullScreen.core) {
    FailToShow(core, "Another full-screen ad is showing.");
    return;
  }
  double showFail = 0.0;
  double now = 0.0;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    showFail = s.config.showFail;
    // Game time whatever the clock, because OnFrameStart and DrawFullScreen measure the countdown
    // against the game time of the frame.
    now = s.gameNow;
  }
  core->loaded.store(false);  // a full-screen ad is shown once
  // The load is already marked as used, so a failed show costs it as well and needs a new LoadAd.
  // With showFail 0 no draw fails, since none is below 0.
  if (Roll() < showFail) {
    FailToShow(core, "The ad could not be shown.");
    return;
  }
  s.fullScreen = FullScreenAd{};
  s.fullScreen.core = core;
  s.fullScreen.shownAt = now;
  AddOverlay(s.fullScreen, core->kind != Kind::Rewarded);
  AdCore* raw = core.get();
  Schedule(core, 0.0, [raw] { raw->openingEvent.Raise(); });
}

void DrawFullScreen(Renderer& r, const FullScreenAd& fs, double now, double rewardSeconds) {
  const Sprite* white = Resources::LoadSprite("Sprites/ui/white");
  const Vec2 screen = r.ScreenSize();
  // Drawn in screen pixels to cover areas outside the reference canvas too; the panel and its text
  // use reference coordinates.
  r.DrawTextureScreen(white, Rect{0.f, 0.f, screen.x, screen.y}, Color{20, 24, 38, 255});
  const bool rewarded = fs.core->kind == Kind::Rewarded;
  r.DrawRect(Rect{60.f, 300.f, 960.f, 1320.f}, Color{236, 240, 250, 255});
  r.DrawRect(Rect{60.f, 300.f, 960.f, 200.f}, rewarded ? Color{46, 140, 90, 255} : Color{52, 98, 200, 255});
  TextStyle title;
  title.size = 110.f;
  title.bold = true;
  title.color = Color{255, 255, 255, 255};
  r.DrawText("Test ad", 100.f, 330.f, title);
  TextStyle body;
  body.size = 56.f;
  body.color = Color{40, 44, 60, 255};
  r.DrawText(rewarded ? "Rewarded test ad" : "Interstitial test ad", 100.f, 620.f, body);
  body.size = 34.f;
  r.DrawText(fs.core->unit, 100.f, 720.f, body);
  body.size = 44.f;
  r.DrawText(rewarded ? "Watch to the end for your reward." : "Tap X to go back to the game.", 100.f, 1480.f, body);
  if (rewarded) {
    // Rounded up for display: with 5 s of reward time, shown at 10.0 and now 12.3, 2.7 s are left
    // and the line says 3 s. The clamp keeps a late frame from showing a negative number.
    const double left = std::max(0.0, rewardSeconds - (now - fs.shownAt));
    const std::string line =
        fs.earned ? std::string("Reward granted") : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    body.size = 64.f;
    r.DrawText(line, 100.f, 900.f, body);
  }
  // The same condition under which CloseFullScreen agrees to close. The X is drawn in kCloseRect,
  // which is also the Close object's rect, so picture and tap area match.
  if (!rewarded || fs.earned) {
    r.DrawRect(kCloseRect, Color{250, 250, 250, 255});
    TextStyle x;
    x.size = 110.f;
    x.bold = true;
    x.color = Color{30, 30, 30, 255};
    r.DrawText("X", kCloseRect.x + 45.f, kCloseRect.y + 15.f, x);
  }
}

void DrawBanner(Renderer& r, float heightPx) {
  const Vec2 screen = r.ScreenSize();
  // Keeps the 320 by 50 shape: a height of 75 pixels gives a width of 480.
  const float widthPx = heightPx * 320.f / 50.f;
  const Rect px{(screen.x - widthPx) * 0.5f, screen.y - heightPx, widthPx, heightPx};
  const Vec2 tl = r.ScreenToReference(Vec2{px.x, px.y});
  const Vec2 br = r.ScreenToReference(Vec2{px.x + px.w, px.y + px.h});
  const Rect ref{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
  const Color edge{70, 110, 220, 255};
  const Color body{245, 247, 255, 255};
  const float border = ref.h * 0.04f;
  const Rect inner{ref.x + border, ref.y + border, ref.w - 2 * border, ref.h - 2 * border};
  // The half unit allows for rounding in the conversion from pixels, which could otherwise push a
  // banner at the canvas's edge into the other branches.
  if (ref.x >= 0.f && ref.y >= 0.f && ref.x + ref.w <= kReferenceWidth + 0.5f && ref.y + ref.h <= kReferenceHeight + 0.5f) {
    // Plain fills where the canvas holds the banner: far cheaper than stretched textures.
    r.DrawRect(ref, edge);
    r.DrawRect(inner, body);
  } else if (const Sprite* picture = Resources::LoadSprite("Sprites/ui/test-banner")) {
    // Below the canvas (the strip the game keeps free, or a window taller
    // than the canvas): the canvas's text cannot reach there, so the banner
    // is a picture with its words on it.
    r.DrawTextureScreen(picture, px, Color{255, 255, 255, 255});
    // This picture has its own words, so the labels below must not be drawn over it.
    return;
  } else {
    // Without the picture the banner is made of two fills in screen pixels, with an edge of at
    // least one pixel, and then gets the labels below.
    const Sprite* white = Resources::LoadSprite("Sprites/ui/white");
    const float b = std::max(1.f, heightPx * 0.04f);
    r.DrawTextureScreen(white, px, edge);
    r.DrawTextureScreen(white, Rect{px.x + b, px.y + b, px.w - 2 * b, px.h - 2 * b}, body);
  }
  TextStyle label;
  label.size = ref.h * 0.36f;
  label.bold = true;
  label.color = Color{52, 98, 200, 255};
  r.DrawText("Test ad", ref.x + ref.h * 0.3f, ref.y + ref.h * 0.1f, label);
  TextStyle text;
  text.size = ref.h * 0.26f;
  text.color = Color{60, 60, 70, 255};
  r.DrawText("This is a 320x50 test banner.", ref.x + ref.h * 0.3f, ref.y + ref.h * 0.55f, text);
}

float BannerHeightFor(float screenW, float screenH) {
  // The smaller scale is the one at which the whole canvas fits. A 540 by 960 screen gives 0.5 and
  // a banner of 50 * 3 * 0.5 = 75 pixels; 720 by 1600 is limited by its width and gives 100.
  const float scale = std::min(screenW / kReferenceWidth, screenH / kReferenceHeight);
  return std::round(50.f * kDpPerReferencePixel * scale);
}

}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Requests

AdRequest::Builder& AdRequest::Builder::AddExtra(const std::string& key, const std::string& value) {
  // A key added again replaces the earlier value, so each key occurs once in a request.
  for (auto& [k, v] : request_.extras_) {
    if (k == key) {
      v = value;
      return *this;
    }
  }
  request_.extras_.emplace_back(key, value);
  return *this;
}

// Passing false is not the same as leaving the tag out: an explicit false overrides a
// configuration that says True, while a missing tag falls back to it.
AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool childDirected) {
  request_.childDirected_ = childDirected;
  return *this;
}

// ---------------------------------------------------------------------------
// [SECTION] Ad objects

BannerView::BannerView(const std::string& adUnitId, AdSize, AdPosition)
    : core_(std::make_shared<AdCore>(Kind::Banner, adUnitId)),
      OnAdLoaded(core_->loadedEvent),
      OnAdFailedToLoad(core_->failedToLoadEvent) {}

BannerView::~BannerView() { DestroyCore(core_); }
void BannerView::LoadAd(const AdRequest& request) { StartLoad(core_, request); }
// Only the flag changes here. The banner appears when it is loaded as well, and Show may come
// before the load is answered.
void BannerView::Show() { core_->shown.store(true); }
void BannerView::Hide() { core_->shown.store(false); }
void BannerView::Destroy() { DestroyCore(core_); }
bool BannerView::IsDestroyed() const { return core_->destroyed.load(); }

// Uses the formula that DrawScreenLayer uses, with the screen size of the last frame. The result
// does not depend on whether the banner is loaded or shown.
float BannerView::GetHeightInPixels() const {
  Sim& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return BannerHeightFor(s.screenW, s.screenH);
}

InterstitialAd::InterstitialAd(const std::string& adUnitId)
    : core_(std::make_shared<AdCore>(Kind::Interstitial, adUnitId)),
      OnAdLoaded(core_->loadedEvent),
      OnAdFailedToLoad(core_->failedToLoadEvent),
      OnAdOpening(core_->openingEvent),
      OnAdClosed(core_->closedEvent),
      OnAdFailedToShow(core_->failedToShowEvent) {}

InterstitialAd::~InterstitialAd() { DestroyCore(core_); }
void InterstitialAd::LoadAd(const AdRequest& request) { StartLoad(core_, request); }
// The destroyed test is needed beside loaded: a load answer that was already running when Destroy
// began can set loaded to true again afterwards.
bool InterstitialAd::IsLoaded() const { return !core_->destroyed.load() && core_->loaded.load(); }
void InterstitialAd::Show() { ShowFullScreen(core_); }
void InterstitialAd::Destroy() { DestroyCore(core_); }
bool InterstitialAd::IsDestroyed() const { return core_->destroyed.load(); }

RewardedAd::RewardedAd(const std::string& adUnitId)
    : core_(std::make_shared<AdCore>(Kind::Rewarded, adUnitId)),
      OnAdLoaded(core_->loadedEvent),
      OnAdFailedToLoad(core_->failedToLoadEvent),
      OnAdOpening(core_->openingEvent),
      OnAdClosed(core_->closedEvent),
      OnAdFailedToShow(core_->failedToShowEvent),
      OnUserEarnedReward(core_->earnedEvent) {}

RewardedAd::~RewardedAd() { DestroyCore(core_); }
void RewardedAd::LoadAd(const AdRequest& request) { StartLoad(core_, request); }
bool RewardedAd::IsLoaded() const { return !core_->destroyed.load() && core_->loaded.load(); }
void RewardedAd::Show() { ShowFullScreen(core_); }
void RewardedAd::Destroy() { DestroyCore(core_); }
bool RewardedAd::IsDestroyed() const { return core_->destroyed.load(); }

// ---------------------------------------------------------------------------
// [SECTION] MobileAds

void MobileAds::Initialize(const std::string& appId, std::function<void(const InitializationStatus&)> onComplete) {
  Sim& s = S();
  double latency = 0.0;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.appId = appId;
    latency = s.config.latency;
  }
  // There is no ad behind this event, so the core is null and RunDueLocked runs it without an ad's
  // lock or destroyed test.
  Schedule(nullptr, latency, [onComplete = std::move(onComplete)] {
    {
      // The lock ends with this block, before onComplete is called, because the callback may ask
      // IsInitialized, which takes the same mutex.
      Sim& sim = S();
      std::lock_guard<std::mutex> lock(sim.mutex);
      sim.initialized = true;
    }
    if (onComplete) onComplete(InitializationStatus{});
  });
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
  Sim& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Applies to requests made from now on; StartLoad reads it at the time of the request.
  s.requestConfiguration = configuration;
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
  Sim& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.requestConfiguration;
}

bool MobileAds::IsInitialized() {
  Sim& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.initialized;
}

std::string MobileAds::AppId() {
  Sim& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.appId;
}

// ---------------------------------------------------------------------------
// [SECTION] AdsSimulation

void AdsSimulation::Configure(const AdsConfig& config) {
  Sim& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.config = config;
  // Seeding again restarts the sequence, even when the seed is unchanged.
  s.rng.seed(config.seed);
  // The SDK thread may be sleeping under the old clock's condition and has to choose its wait
  // again.
  s.workerCv.notify_all();
}

AdsConfig AdsSimulation::Config() {
  Sim& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.config;
}

void AdsSimulation::OnFrameStart(double gameTime, float screenWidth, float screenHeight) {
  Sim& s = S();
  const Vec2 screen{screenWidth, screenHeight};
  double rewardSeconds = 0.0;
  {
    std::unique_lock<std::mutex> lock(s.mutex);
    // Published before any event is raised, so what a handler queues is counted from this frame.
    s.gameNow = gameTime;
    s.screenW = screen.x;
    s.screenH = screen.y;
    rewardSeconds = s.config.rewardSeconds;
    if (s.config.clock == AdsClock::Frame) {
      RunDueLocked(s, lock, gameTime);
    } else if (s.config.clock == AdsClock::Game && s.workerRunning && !s.jobs.empty() &&
               s.jobs.top().due <= gameTime + kEpsilon) {
      // Reached only when a job is due, so other frames do not wait for the thread. The main
      // thread is blocked here while the handlers run, so a handler must not wait for the main
      // thread.
      ++s.tickAsked;
      s.workerCv.notify_all();
      s.tickCv.wait(lock, [&] { return s.stop || s.tickDone == s.tickAsked; });
    }
  }
  FullScreenAd& fs = s.fullScreen;
  // The back key belongs to the ad while it covers the game, as on a phone:
  // it closes the ad once it may be closed and never reaches the game.
  if (fs.core && Input::ConsumeBack()) AdsSimulation::CloseFullScreen();
  // fs.core is tested again because the back key may just have closed the ad. With the ad shown at
  // 2.0 and 5 s of reward time, the first frame at 7.0 or later earns the reward.
  if (fs.core && fs.core->kind == Kind::Rewarded && !fs.earned && gameTime - fs.shownAt + kEpsilon >= rewardSeconds) {
    // Set before the event is queued, so the following frames do not grant the reward again.
    fs.earned = true;
    if (World* w = World::Current())
      if (GameObject* close = w->FindById(fs.closeId)) close->SetActive(true);
    AdCore* raw = fs.core.get();
    // This frame's due events have already been raised, so with the Game or Frame clock the reward
    // handler runs at the start of the next frame.
    Schedule(fs.core, 0.0, [raw] { raw->earnedEvent.Raise(Reward{}); });
  }
}

void AdsSimulation::DrawScreenLayer(Renderer& renderer) {
  Sim& s = S();
  // A full-screen ad replaces the banner. Its times are copied under the lock, which is released
  // before drawing.
  if (s.fullScreen.core) {
    double now = 0.0;
    double rewardSeconds = 0.0;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      now = s.gameNow;
      rewardSeconds = s.config.rewardSeconds;
    }
    DrawFullScreen(renderer, s.fullScreen, now, rewardSeconds);
    return;
  }
  if (BannerVisible()) {
    const Vec2 screen = renderer.ScreenSize();
    DrawBanner(renderer, BannerHeightFor(screen.x, screen.y));
  }
}

std::vector<RecordedRequest> AdsSimulation::Requests() {
  Sim& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.requests;
}

void AdsSimulation::ClearRequests() {
  Sim& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.requests.clear();
}

bool AdsSimulation::BannerVisible() {
  Sim& s = S();
  // Reads main-thread state without a lock, so this method belongs to the main thread, as do
  // FullScreen and CloseFullScreen.
  if (s.fullScreen.core) return false;
  std::lock_guard<std::mutex> lock(s.mutex);
  for (const auto& weak : s.banners) {
    const auto core = weak.lock();
    if (core && !core->destroyed.load() && core->loaded.load() && core->shown.load()) return true;
  }
  return false;
}

std::string AdsSimulation::FullScreen() {
  const FullScreenAd& fs = S().fullScreen;
  if (!fs.core) return "none";
  return fs.core->kind == Kind::Rewarded ? "rewarded" : "interstitial";
}

bool AdsSimulation::CloseFullScreen() {
  FullScreenAd& fs = S().fullScreen;
  if (!fs.core) return false;
  if (fs.core->kind == Kind::Rewarded && !fs.earned) return false;
  // Moved out because fs is cleared before the event is queued; the job then holds the core until
  // OnAdClosed has been raised.
  std::shared_ptr<AdCore> core = std::move(fs.core);
  RemoveOverlay(fs);
  fs = FullScreenAd{};
  AdCore* raw = core.get();
  Schedule(core, 0.0, [raw] { raw->closedEvent.Raise(); });
  return true;
}

std::size_t AdsSimulation::PendingEvents() {
  Sim& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // A job leaves the queue before its handler runs, so the one being raised is not counted.
  return s.jobs.size();
}

// Must not be called from a handler on the SDK thread, which would then try to join itself.
void AdsSimulation::Reset() {
  Sim& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.stop = true;
    s.workerCv.notify_all();
  }
  // Joined with the mutex released, since the thread needs it to see the stop flag and leave its
  // loop. A handler that is already running finishes first.
  if (s.worker.joinable()) s.worker.join();
  RemoveOverlay(s.fullScreen);
  s.fullScreen = FullScreenAd{};
  // Declared outside the locked block so that the dropped jobs and their captures are destroyed
  // after the mutex is released.
  std::priority_queue<Job, std::vector<Job>, JobLater> dropped;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    std::swap(dropped, s.jobs);
    s.workerRunning = false;
    // RunDueLocked runs nothing while stop is set, and with the Frame clock no thread start in
    // Schedule would clear it.
    s.stop = false;
    s.config = AdsConfig{};
    s.rng.seed(s.config.seed);
    s.nextSeq = 0;
    s.gameNow = 0.0;
    s.tickAsked = s.tickDone = 0;
    s.requests.clear();
    s.requestConfiguration = RequestConfiguration{};
    s.initialized = false;
    s.appId.clear();
    s.banners.clear();
  }
}

ScopedAdsSimulation::ScopedAdsSimulation(const AdsConfig& config) {
  // Clears whatever earlier use left behind, so the scope starts with an empty queue and its own
  // seed.
  AdsSimulation::Reset();
  AdsSimulation::Configure(config);
}

ScopedAdsSimulation::~ScopedAdsSimulation() { AdsSimulation::Reset(); }

// ---------------------------------------------------------------------------
// [SECTION] Game state

namespace {
// Writes the ads part of the game state from the same getters that tests use. Since BannerVisible
// and FullScreen are among them, it has to run on the main thread.
[[maybe_unused]] const Statics::List& kStatics = Statics::Declare("ads").Shown([](StateWriter& w) {
  w.BeginList("requests");
  for (const RecordedRequest& r : AdsSimulation::Requests()) {
    w.BeginItem();
    w.String("kind", r.kind);
    w.String("unit", r.unit);
    w.Bool("childDirected", r.childDirected);
    w.String("maxAdContentRating", r.maxAdContentRating);
    w.Begin("extras");
    for (const auto& [key, value] : r.extras) w.String(key, value);
    w.End();
    w.End();
  }
  w.End();
  w.Bool("bannerVisible", AdsSimulation::BannerVisible());
  // The banner's strip across the screen, in screenshot pixels (origin top left); null while hidden.
  if (AdsSimulation::BannerVisible()) {
    Vec2 screen;
    {
      Sim& s = S();
      std::lock_guard<std::mutex> lock(s.mutex);
      screen = {s.screenW, s.screenH};
    }
    const float h = BannerHeightFor(screen.x, screen.y);
    // The strip spans the whole screen width, though the banner itself is narrower: at 540 by 960
    // this gives 0, 885, 540, 75 around a banner 480 pixels wide.
    w.Numbers("bannerRect", {0.0, screen.y - h, screen.x, h});
  } else {
    w.Null("bannerRect");
  }
  w.String("fullScreen", AdsSimulation::FullScreen());
});
}  // namespace

}  // namespace eng::ads
