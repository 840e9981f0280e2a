// LoadPhotos: the album browser. It reads Saves.json once when the album
// scene starts, then pages through the posts one at a time (wrapping at both
// ends) and deletes them, rewriting the file after every deletion.
//
// A post is drawn into the layout of its studio (PrefMakeup or PrefDressup)
// by ElementsAdd::UpdatePhoto; only that layout is active. While the album is
// empty the open button (first child of MyPosts) is not interactable and the
// MyPosts animator is off; deleting the last post closes the tablet and lets
// the banner come back.
//
// A deletion is committed only once the file has been written: if the write
// fails the post stays, in memory and on screen. For a few seconds after it
// the bar offers Undo, which writes back the file's earlier bytes exactly.
// Every position is checked before it is used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "posts/SerilizeElements.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

class LoadPhotos : public eng::Behaviour {
 public:
  Serilizer Seriz;
  std::string DataPath;
  eng::GameObject* Tableta = nullptr;
  eng::GameObject* MyPosts = nullptr;
  eng::GameObject* PrefMakeup = nullptr;
  eng::GameObject* PrefDressup = nullptr;
  eng::Button* NextEL = nullptr;
  eng::Button* PrevEL = nullptr;
  // The post view's "3 / 11": the post's place and the album's length.
  eng::Text* Counter = nullptr;
  // "Post deleted — Undo", shown for UndoSeconds after a deletion.
  eng::GameObject* DeletedBar = nullptr;
  float UndoSeconds = 5.f;
  static inline std::int32_t CurrentPhoto = 0;
  static inline std::int32_t Max = 0;

  void Start() override;

  void DeserielizeElements();
  void NextElement();
  void PrevElement();
  void DeleteElement();
  // Puts the last deleted post back while its bar shows: the album file
  // returns to the very bytes it held before, and the post view reopens on it.
  void UndoDelete();
  bool canUndoDelete() const { return undo_.has_value(); }

  static void Reflect(eng::TypeBuilder<LoadPhotos>& t);

 private:
  // The open button and its animator follow whether there is a post to open.
  void SetOpenControl(bool on);
  int Count() const { return static_cast<int>(Seriz.Poze.size()); }
  void ShowCounter();
  void EndUndo();
  eng::Task HideUndoLater();

  struct Undo {
    std::string fileBefore;
    std::int32_t position = 0;
    FinalObject post;   // what was deleted
    Serilizer left;     // the album the delete left on disk
  };
  std::optional<Undo> undo_;
};
