/*
 * Browses, deletes and restores the posts of the album copy in Seriz. Start reads the file; paging
 * moves the static CurrentPhoto and DeserielizeElements draws the post at that position.
 * DeleteElement and UndoDelete change the file first and take over the resulting album only
 * afterwards, then correct the position and redraw. Between those two, undo_ holds what is needed
 * to go back, until the countdown or a successful undo clears it.
 */
#include "posts/LoadPhotos.h"

#include <algorithm>
#include <cstdlib>

#include "ads/BannerAddControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/scene/Registry.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "posts/ElementsAdd.h"

void LoadPhotos::Start() {
  DataPath = SerilizeElements::AlbumPath();
  // Emptied first, so a read that does not succeed leaves an album with no posts.
  Seriz = Serilizer{};
  SerilizeElements::ReadResult read = SerilizeElements::ReadAlbum(DataPath);
  if (read.status == SerilizeElements::ReadStatus::Ok) Seriz = std::move(read.album);
  else if (read.status == SerilizeElements::ReadStatus::Unreadable)
    eng::Log("LoadPhotos: " + DataPath + " could not be read; the album is shown empty");
  CurrentPhoto = 0;
  SetOpenControl(Count() > 0);
  // Max is the last valid position, not the count: 10 for 11 posts and -1 for an empty album.
  Max = Count() - 1;
  if (DeletedBar) DeletedBar->SetActive(false);
}

void LoadPhotos::ShowCounter() {
  if (!Counter) return;
  const bool any = CurrentPhoto >= 0 && CurrentPhoto < Count();
  Counter->SetText(any ? std::to_string(CurrentPhoto + 1) + " / " + std::to_string(Count()) : "");
}

void LoadPhotos::SetOpenControl(bool on) {
  eng::GameObject* first = MyPosts && MyPosts->childCount() > 0 ? MyPosts->GetChild(0) : nullptr;
  if (auto* open = first ? first->GetComponent<eng::Button>() : nullptr) open->SetInteractable(on);
  else eng::Log("LoadPhotos: MyPosts has no open button");
  // The animator invites a tap; it is only switched off, as in the album's
  // first design, never back on here.
  if (!on) {
    if (auto* anim = MyPosts ? MyPosts->GetComponent<eng::Animator>() : nullptr) anim->SetEnabled(false);
  }
}

void LoadPhotos::DeserielizeElements() {
  eng::Log(std::to_string(CurrentPhoto));
  // The buttons and the counter are updated before the position is checked, so they match the
  // album even when no post can be drawn.
  if (NextEL) NextEL->SetInteractable(Count() > 1);
  if (PrevEL) PrevEL->SetInteractable(Count() > 1);
  ShowCounter();
  if (CurrentPhoto < 0 || CurrentPhoto >= Count()) {
    eng::Log("LoadPhotos: no post at position " + std::to_string(CurrentPhoto) + " of " + std::to_string(Count()));
    return;
  }
  const FinalObject& post = Seriz.Poze[static_cast<std::size_t>(CurrentPhoto)];
  eng::GameObject* layout = post.Makeup ? PrefMakeup : PrefDressup;
  // The other studio's layout is hidden before the wanted one is checked, so a missing layout does
  // not leave the previous post on screen.
  if (eng::GameObject* other = post.Makeup ? PrefDressup : PrefMakeup) other->SetActive(false);
  if (!layout) {
    eng::Log(std::string("LoadPhotos: no ") + (post.Makeup ? "makeup" : "dress-up") + " layout");
    return;
  }
  layout->SetActive(true);
  ElementsAdd::UpdatePhoto(layout, post.IDDescription, post.IDBackground, post.IDFiltere, post.IDStickere,
                           post.NrLikeuri, post.Character, post.Makeup);
}

void LoadPhotos::NextElement() {
  if (Count() == 0) {
    eng::Log("LoadPhotos: the album is empty");
    return;
  }
  // With 11 posts, position 10 becomes 11 and wraps to 0. The negative test covers a static
  // position that was out of range before the step.
  if (++CurrentPhoto > Count() - 1 || CurrentPhoto < 0) CurrentPhoto = 0;
  DeserielizeElements();
}

void LoadPhotos::PrevElement() {
  if (Count() == 0) {
    eng::Log("LoadPhotos: the album is empty");
    return;
  }
  // With 11 posts, position 0 becomes -1 and wraps to 10; a position past the end also lands on
  // the last post.
  if (--CurrentPhoto < 0 || CurrentPhoto > Count() - 1) CurrentPhoto = Count() - 1;
  DeserielizeElements();
}

void LoadPhotos::DeleteElement() {
  if (CurrentPhoto < 0 || CurrentPhoto >= Count()) {
    eng::Log("LoadPhotos: no post at position " + std::to_string(CurrentPhoto) + " to delete");
    return;
  }
  // The album on disk may have changed since it was read here (another copy
  // of the game posted): the shown post goes from the album as it is now,
  // found by its contents; among equal copies the one nearest its place here.
  // The file as it was just before, kept for Undo, is read under the same lock.
  const FinalObject shown = Seriz.Poze[static_cast<std::size_t>(CurrentPhoto)];
  const int shownAt = CurrentPhoto;
  // Stays -1 until an equal post is found, and is read again after the change to tell what
  // happened.
  int removedAt = -1;
  std::optional<std::string> before;
  Serilizer album;
  const bool written = SerilizeElements::ChangeAlbum(DataPath, Seriz, [&](Serilizer& next) {
    for (std::size_t i = 0; i < next.Poze.size(); ++i) {
      if (!(next.Poze[i] == shown)) continue;
      const int at = static_cast<int>(i);
      // With the post shown at 4 and equal copies at 2 and 5, 2 is taken first and then replaced
      // by 5, which is nearer. On a tie the earlier copy stays, because the comparison is strict.
      if (removedAt < 0 || std::abs(at - shownAt) < std::abs(removedAt - shownAt)) removedAt = at;
    }
    if (removedAt < 0) return false;
    before = eng::ReadFileOfKind(DataPath, eng::FileKind::DataFile);
    next.Poze.erase(next.Poze.begin() + removedAt);
    return true;
  }, album);
  // The post was found but the change did not go through, so Seriz and the screen are left as they
  // were.
  if (!written && removedAt >= 0) {
    eng::Log("LoadPhotos: the post was not deleted");
    return;
  }
  if (!written) eng::Log("LoadPhotos: the post was already gone from the album");
  Seriz = std::move(album);
  if (written && before) {
    // Seriz must already hold the new album here, because the copy stored in left is what PutBack
    // is later given as the state the deletion produced.
    undo_ = Undo{std::move(*before), removedAt, shown, Seriz};
    if (DeletedBar) DeletedBar->SetActive(true);
    // Ends the countdown of an earlier deletion, which would otherwise close this deletion's bar
    // too soon.
    StopAllCoroutines();
    StartCoroutine(HideUndoLater());
  } else {
    // Nothing sound to go back to (the file could not be read): no Undo offered.
    EndUndo();
  }
  // There is no post left to draw, so the tablet closes instead. undo_ is kept, and UndoDelete can
  // still bring the post back.
  if (Count() == 0) {
    if (Tableta) Tableta->SetActive(false);
    SetOpenControl(false);
    BannerAddControl::ShowBanner2();
    return;
  }
  // The next older post takes the deleted one's place.
  CurrentPhoto = removedAt >= 0 ? removedAt : shownAt;
  // Deleting the last of 5 posts leaves position 4 with a count of 4, so the view moves back to 3.
  if (CurrentPhoto >= Count()) CurrentPhoto = Count() - 1;
  Max = Count() - 1;
  DeserielizeElements();
}

void LoadPhotos::UndoDelete() {
  if (!undo_) {
    eng::Log("LoadPhotos: nothing to undo");
    return;
  }
  Serilizer album;
  // On failure undo_ is kept, so the player can try again until the countdown ends.
  if (!SerilizeElements::PutBack(DataPath, undo_->left, undo_->fileBefore, undo_->post, undo_->position, album)) {
    eng::Log("LoadPhotos: the post could not be put back");
    return;
  }
  Seriz = std::move(album);
  // The inner max keeps the upper bound at 0 or more, since std::clamp needs its bounds in order.
  CurrentPhoto = std::clamp(undo_->position, 0, std::max(0, Count() - 1));
  Max = Count() - 1;
  // Must follow the last use of undo_, which this clears.
  EndUndo();
  SetOpenControl(Count() > 0);
  // SetOpenControl only switches the animator off, so it is switched back on here after an album
  // that had become empty.
  if (auto* anim = MyPosts ? MyPosts->GetComponent<eng::Animator>() : nullptr) anim->SetEnabled(Count() > 0);
  if (Tableta) Tableta->SetActive(true);
  DeserielizeElements();
}

void LoadPhotos::EndUndo() {
  undo_.reset();
  if (DeletedBar) DeletedBar->SetActive(false);
}

eng::Task LoadPhotos::HideUndoLater() {
  co_await eng::Seconds{UndoSeconds};
  EndUndo();
}

void LoadPhotos::Reflect(eng::TypeBuilder<LoadPhotos>& t) {
  t.Field("Tableta", &LoadPhotos::Tableta);
  t.Field("MyPosts", &LoadPhotos::MyPosts);
  t.Field("PrefMakeup", &LoadPhotos::PrefMakeup);
  t.Field("PrefDressup", &LoadPhotos::PrefDressup);
  t.Field("NextEL", &LoadPhotos::NextEL);
  t.Field("PrevEL", &LoadPhotos::PrevEL);
  t.Field("Counter", &LoadPhotos::Counter);
  t.Field("DeletedBar", &LoadPhotos::DeletedBar);
  t.Field("UndoSeconds", &LoadPhotos::UndoSeconds);
  t.Method("DeserielizeElements", &LoadPhotos::DeserielizeElements);
  t.Method("NextElement", &LoadPhotos::NextElement);
  t.Method("PrevElement", &LoadPhotos::PrevElement);
  t.Method("DeleteElement", &LoadPhotos::DeleteElement);
  t.Method("UndoDelete", &LoadPhotos::UndoDelete);
}

GS_REGISTER_COMPONENT(LoadPhotos);

namespace {
// Each test starts from the values the game starts with; `state` writes them.
[[maybe_unused]] const eng::Statics::List& kStatics = eng::Statics::Declare("LoadPhotos")
    .Field("CurrentPhoto", &LoadPhotos::CurrentPhoto)
    .Field("Max", &LoadPhotos::Max);
}  // namespace
