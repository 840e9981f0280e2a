/*
 * Takes a picture of the game without its controls and saves it to the gallery. A button press
 * starts Sequence, which settles the permission, hides the controls, waits for a frame drawn
 * without them, reads and saves it, and puts the controls back. Flash, shutter sound and note
 * follow only after a successful save. busy_ keeps a second sequence from starting meanwhile, and
 * noteToken_ ties each note's timer to its own picture.
 */
#include "posts/ScreenShot.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/loop/GamePicture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Registry.h"
#include "platform/services/Application.h"
#include "platform/services/DateTime.h"
#include "platform/services/Gallery.h"
#include "platform/services/Log.h"
#include "platform/services/Permission.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "settings/SoundManager.h"

namespace {

// What the capture hid, by object id, so putting it back never touches an
// object that has gone in the meantime.
class HiddenControls {
 public:
  // Hiders lose only their Image and stay active, while the special objects are switched off
  // whole. Each one's earlier state is recorded before the change, so something already hidden
  // stays hidden after the restore.
  HiddenControls(const std::vector<eng::GameObject*>& hiders, const std::vector<eng::GameObject*>& special) {
    for (eng::GameObject* o : hiders) {
      auto* img = o ? o->GetComponent<eng::Image>() : nullptr;
      if (!img) {
        eng::Log("ScreenShot: a hider has no Image");
        continue;
      }
      images_.push_back({o->id(), img->enabled()});
      img->SetEnabled(false);
    }
    for (eng::GameObject* o : special) {
      if (!o) continue;
      objects_.push_back({o->id(), o->activeSelf()});
      o->SetActive(false);
    }
  }
  ~HiddenControls() {
    // The lists are copied into the posted call because this object no longer exists when it runs.
    if (restored_) return;
    // The sequence was cut short (its owner switched off or its scene
    // unloading): put things back in the next frame, if they are still there.
    eng::MainThread::Post([images = images_, objects = objects_] { Restore(images, objects); });
  }
  HiddenControls(const HiddenControls&) = delete;
  HiddenControls& operator=(const HiddenControls&) = delete;

  void Restore() {
    // Set first, so the destructor does not post a second restore.
    restored_ = true;
    Restore(images_, objects_);
  }

 private:
  struct Entry {
    std::uint64_t id;
    bool was;
  };
  static void Restore(const std::vector<Entry>& images, const std::vector<Entry>& objects) {
    eng::World* w = eng::World::Current();
    if (!w) return;
    for (const Entry& e : images)
      if (eng::GameObject* o = w->FindById(e.id))
        if (auto* img = o->GetComponent<eng::Image>()) img->SetEnabled(e.was);
    for (const Entry& e : objects)
      if (eng::GameObject* o = w->FindById(e.id)) o->SetActive(e.was);
  }

  std::vector<Entry> images_;
  std::vector<Entry> objects_;
  bool restored_ = false;
};

// Clears the busy flag however the sequence ends.
struct BusyFlag {
  explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyFlag() { flag_ = false; }
  // A copy would clear the flag when it ended, while the sequence was still running.
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;
  bool& flag_;
};

}  // namespace

void ScreenShot::Start() {
  if (auto* button = gameObject()->GetComponent<eng::Button>())
    button->onClick.AddListener(*this, [this] { TakeScreenshot(); });
  else eng::Log("ScreenShot: '" + gameObject()->Path() + "' has no Button");
}

void ScreenShot::OnDisable() {
  // Makes a ShowNote timer that is still waiting out of date.
  ++noteToken_;
  if (savedNote) savedNote->SetActive(false);
}

void ScreenShot::TakeScreenshot() {
  if (busy_) {
    eng::Log("ScreenShot: a picture is already being taken");
    return;
  }
  StartCoroutine(Sequence());
}

// The milliseconds keep two pictures of the same second apart. They are not padded: 14:05:07 and
// 42 ms end in "14-05-07-42.png".
std::string ScreenShot::FileNameFor(const eng::DateTime& t) {
  // Our own formatter: digits and dashes whatever the player's locale.
  return t.Format("yyyy-MM-dd HH-mm-ss") + "-" + std::to_string(t.millisecond) + ".png";
}

eng::Task ScreenShot::Sequence() {
  // Lives in the coroutine across its waits. Being declared before the hidden controls, it is
  // destroyed after them, so busy_ clears last.
  BusyFlag busy(busy_);
  if (!eng::Permission::HasUserAuthorizedPermission(eng::kWriteExternalStorage)) {
    // Go on from the player's answer, however long she takes (up to a minute).
    auto answered = std::make_shared<bool>(false);
    // Either answer only ends the wait; the permission itself is checked again below. The flag is
    // shared with the callbacks, so an answer that comes after the time limit still has somewhere
    // to write.
    eng::Permission::RequestUserPermission(
        eng::kWriteExternalStorage, [answered] { *answered = true; }, [answered] { *answered = true; });
    const double asked = eng::Time::time();
    while (!*answered && eng::Time::time() - asked < kAnswerSeconds) co_await eng::NextFrame{};
  } else {
    co_await eng::Seconds{0.1f};
  }
  if (!eng::Permission::HasUserAuthorizedPermission(eng::kWriteExternalStorage)) {
    eng::Log("ScreenShot: no permission to save to the gallery");
    co_return;
  }

  if (savedNote) savedNote->SetActive(false);  // the last picture's note is not in this one
  ++noteToken_;
  // Hidden only once permission is settled, so the controls stay visible while the player decides.
  HiddenControls hidden(hiders, specialHide);
  eng::GamePicture::Prepare();  // the ad views are not part of the game's picture
  co_await eng::EndOfFrame{};          // a frame drawn without them

  eng::RgbImage frame;
  const std::optional<eng::Rect> area = photoArea ? std::optional<eng::Rect>(photoArea->WorldRect()) : std::nullopt;
  const bool captured = eng::GamePicture::Read(frame, area);
  const std::string name = FileNameFor(eng::DateTime::Now());
  std::string path;
  bool saved = false;
  if (!captured) {
    eng::Log("ScreenShot: the screen could not be read back");
  } else {
    saved = eng::Gallery::SaveImage(frame, "Pictures/" + eng::Application::productName(), name, &path);
    if (saved) {
      lastSaved_ = path;
      eng::Log("ScreenShot: saved " + path);
    } else {
      eng::Log("ScreenShot: the picture was not saved");
    }
  }

  co_await eng::EndOfFrame{};
  // Runs before the result is checked, so the controls also return after a failed picture.
  hidden.Restore();
  if (!saved) co_return;

  // Played after the frame has been read, so the flash is not in the picture.
  if (CameraFlash) {
    CameraFlash->SetActive(true);
    if (auto* anim = CameraFlash->GetComponent<eng::Animator>()) anim->Play("Flash");
  }
  // Without a Shutter set, the sound comes from this object's own AudioSource, if it has one.
  if (auto* shutter = Shutter ? Shutter : gameObject()->GetComponent<eng::AudioSource>()) {
    shutter->SetVolume(SoundManager::SoundVolume);
    shutter->Play();
  }
  if (savedNote) {
    savedNote->SetActive(true);
    StartCoroutine(ShowNote(noteToken_));
  }
}

eng::Task ScreenShot::ShowNote(int token) {
  co_await eng::Seconds{kNoteSeconds};
  // If the timer started with token 4 and a new picture has raised noteToken_ to 5, it leaves the
  // newer note alone.
  if (token == noteToken_ && savedNote) savedNote->SetActive(false);
}

void ScreenShot::Reflect(eng::TypeBuilder<ScreenShot>& t) {
  t.Field("CameraFlash", &ScreenShot::CameraFlash);
  t.Field("hiders", &ScreenShot::hiders);
  t.Field("specialHide", &ScreenShot::specialHide);
  t.Field("Shutter", &ScreenShot::Shutter);
  t.Field("photoArea", &ScreenShot::photoArea);
  t.Field("savedNote", &ScreenShot::savedNote);
  t.Method("TakeScreenshot", &ScreenShot::TakeScreenshot);
}

GS_REGISTER_COMPONENT(ScreenShot);
