// [Posts][Store] the album file: its exact text, adding posts, the eleven-post
// limit, unreadable files kept aside and failed writes that change nothing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "posts/PostsTestSupport.h"

namespace {

using posts_test::ReadFile;
using posts_test::WriteFile;

// The one-post example from the game's design of the album file.
constexpr const char* kExample =
    R"({"Poze":[{"Character":{"IDMRuj":3,"IDMSprancene":2,"IDMBlush":1,"IDMFard":0,"IDMGene":4,"IDMGloss":0,)"
    R"("IDMOchi":2,"IDMTus":0,"IDColanti":0,"IDPantofi":0,"IDFusta":0,"IDBluza":0,"IDRochie":0,"IDColier":0,)"
    R"("IDCoafura":5,"IDJacheta":0,"IDPoseta":0,"IDCercei":0,"IDCoronita":0,"IDPantaloni":0},"Makeup":true,)"
    R"("NrLikeuri":97,"IDBackground":2,"IDFiltere":0,"IDStickere":3,"IDDescription":1}]})";

// Checks how SerilizeElements turns the album into text and back, puts new posts in front, and
// treats damaged files and failed writes. The base fixture gives each test its own data folder and
// a fixed random seed, and Make adds a component whose path is set by one engine frame. Tests then
// compare the raw file text, the album parsed from it and the copy in Seriz, which must agree
// after a successful save. Posts are built from game-wide statics, so tests set the ones they
// check before saving.
class Store : public posts_test::PostsFixture {
 protected:
  // The engine's world holds the object, so callers must not delete the pointer. Each call adds
  // another component, which starts with no album from earlier ones.
  SerilizeElements* Make(bool makeups = true) {
    eng::GameObject* o = engine.world().CreateObject("Store");
    auto* s = o->AddComponent<SerilizeElements>();
    s->Makeups = makeups;
    engine.Frame();  // Start: the album path
    return s;
  }

  eng::ScopedLogCapture logs;
  eng::Engine engine{std::make_unique<eng::VirtualClock>()};
};

TEST_F(Store, WritesTheDesignExampleByteForByte) {
  // Fields left unset here appear as 0 in the example, so the comparison also pins the default
  // values and the order of the keys.
  FinalObject p;
  p.Character.IDMRuj = 3;
  p.Character.IDMSprancene = 2;
  p.Character.IDMBlush = 1;
  p.Character.IDMGene = 4;
  p.Character.IDMOchi = 2;
  p.Character.IDCoafura = 5;
  p.Makeup = true;
  p.NrLikeuri = 97;
  p.IDBackground = 2;
  p.IDStickere = 3;
  p.IDDescription = 1;
  EXPECT_EQ(SerilizeElements::ToText(Serilizer{{p}}), kExample);
  EXPECT_EQ(SerilizeElements::ToText(Serilizer{}), R"({"Poze":[]})");

  const auto back = SerilizeElements::FromText(kExample);
  // Stops the test if parsing fails, since the lines below dereference the optional.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Poze.at(0), p);
  EXPECT_EQ(SerilizeElements::ToText(*back), kExample);
}

TEST_F(Store, FirstPostOnAFreshInstallCopiesTheLookTheTabletAndTheStudio) {
  SerilizeElements* store = Make(false);
  ASSERT_EQ(store->DataPath, AlbumFile());
  // The look is a static that may hold values from elsewhere, so it is cleared before a few fields
  // are set.
  PersonajInit::MainCharacter = {};
  PersonajInit::MainCharacter.IDFusta = 4;
  PersonajInit::MainCharacter.IDMRuj = 12;
  PersonajInit::MainCharacter.IDPantaloni = 2;
  // The three studio choices differ from one another, so a save that mixed up two of the fields
  // would fail below.
  FiltreImagini::Background = 3;
  FiltreImagini::Filter = 4;
  FiltreImagini::Stickers = 2;
  ChangeDescription::NrDescriere = 0;  // none chosen this run

  store->SaveDataAddElement();

  const std::string text = ReadFile(AlbumFile());
  EXPECT_EQ(text.find_first_of(" \n\r\t"), std::string::npos) << text;
  const Serilizer album = ReadAlbum();
  ASSERT_EQ(album.Poze.size(), 1u);
  const FinalObject& p = album.Poze[0];
  EXPECT_EQ(p.Character, PersonajInit::MainCharacter);
  EXPECT_FALSE(p.Makeup);
  EXPECT_EQ(p.IDBackground, 3);
  EXPECT_EQ(p.IDFiltere, 4);
  EXPECT_EQ(p.IDStickere, 2);
  EXPECT_EQ(p.IDDescription, 0);
  EXPECT_EQ(p.NrLikeuri, LikesNumber::ToSend);
  EXPECT_EQ(store->Seriz, album);
}

TEST_F(Store, TheAlbumGrowsToElevenThenTheOldestGivesWay) {
  // Adding a post drops at most one old post. Ten become eleven with nothing lost, eleven stay
  // eleven, and an album already at fourteen stays at fourteen instead of being cut down to
  // eleven.
  const struct {
    int before;
    std::size_t after;
  } cases[] = {{0, 1}, {1, 2}, {10, 11}, {11, 11}, {14, 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE("album of " + std::to_string(c.before));
    WriteAlbum(Album(c.before, 100));
    PersonajInit::MainCharacter = {};
    // Post() leaves IDMBlush at its default, so the 7 marks the new post at the front.
    PersonajInit::MainCharacter.IDMBlush = 7;
    Make()->SaveDataAddElement();
    const Serilizer album = ReadAlbum();
    ASSERT_EQ(album.Poze.size(), c.after);
    EXPECT_EQ(album.Poze[0].Character.IDMBlush, 7);
    // The older posts follow in their order; only the very last one went.
    const Serilizer old = Album(c.before, 100);
    // Index i in the new file matches i - 1 in the old one. From eleven posts, places 1 to 10 hold
    // old posts 0 to 9, and old post 10 is gone.
    for (std::size_t i = 1; i < album.Poze.size(); ++i) EXPECT_EQ(album.Poze[i], old.Poze[i - 1]);
  }
}

TEST_F(Store, LikeCountsStayInRangeAndMatchTheCounterTarget) {
  SerilizeElements* store = Make();
  // Both start outside the possible range, so the first count read replaces them.
  int low = 1000, high = -1;
  for (int i = 0; i < 300; ++i) {
    std::filesystem::remove(AlbumFile());
    store->SaveDataAddElement();
    const int likes = ReadAlbum().Poze.at(0).NrLikeuri;
    ASSERT_EQ(likes, LikesNumber::ToSend);
    low = std::min(low, likes);
    high = std::max(high, likes);
  }
  EXPECT_GE(low, 50);
  EXPECT_LE(high, 149);
  // There are 100 possible counts, 50 to 149. If they are drawn evenly, 300 draws miss all of the
  // lowest five about twice in ten million runs, and the fixed seed makes the result repeatable.
  EXPECT_LT(low, 55);  // both ends are reachable
  EXPECT_GT(high, 144);
}

TEST_F(Store, TwoPostsInARowShareEverythingButTheirLikes) {
  SerilizeElements* store = Make();
  PersonajInit::MainCharacter.IDMGene = 9;
  ChangeDescription::NrDescriere = 2;
  store->SaveDataAddElement();
  store->SaveDataAddElement();
  const Serilizer album = ReadAlbum();
  ASSERT_EQ(album.Poze.size(), 2u);
  FinalObject a = album.Poze[0], b = album.Poze[1];
  // The likes are drawn anew for each post, so they are levelled before the two are compared
  // whole.
  a.NrLikeuri = b.NrLikeuri = 0;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.IDDescription, 2);
}

TEST_F(Store, AnUnreadableAlbumIsKeptAsideNeverWrittenOver) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {{"empty", ""},
               {"cut short", std::string(kExample).substr(0, 120)},
               {"not json", "hello"},
               {"wrong type", R"({"Poze":[{"NrLikeuri":"many"}]})"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the copy kept by the previous case; with it still there, this case's file would be
    // kept as .bad2 and the check on .bad would fail.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    logs.Lines();
    // Without this, the message logged by an earlier case could satisfy the check at the end.
    eng::Logger::Clear();
    WriteFile(AlbumFile(), c.text);

    SerilizeElements* store = Make();
    // Text that is valid JSON but has a string where a number belongs counts as unreadable too,
    // just like a truncated file.
    EXPECT_TRUE(store->LoadData().Poze.empty());
    EXPECT_TRUE(store->Seriz.Poze.empty());
    store->SaveDataAddElement();

    EXPECT_EQ(ReadAlbum().Poze.size(), 1u);
    EXPECT_EQ(ReadFile(AlbumFile() + ".bad"), c.text);
    EXPECT_TRUE(eng::Logger::Contains("SerilizeElements: " + AlbumFile() + " could not be read; kept it as " +
                                      AlbumFile() + ".bad"));
  }
}

TEST_F(Store, ASecondBadFileDoesNotReplaceTheFirstKeptCopy) {
  WriteFile(AlbumFile(), "first bad");
  SerilizeElements* store = Make();
  store->SaveDataAddElement();
  // This replaces the good file the first save has just written; that post now survives only in
  // store->Seriz.
  WriteFile(AlbumFile(), "second bad");
  store->SaveDataAddElement();
  EXPECT_EQ(ReadFile(AlbumFile() + ".bad"), "first bad");
  EXPECT_EQ(ReadFile(AlbumFile() + ".bad2"), "second bad");
  // The second post started from the album in memory, as the file was unusable.
  EXPECT_EQ(ReadAlbum().Poze.size(), 2u);
}

TEST_F(Store, AFailedWriteLeavesTheFileAndTheAlbumInMemoryAsTheyWere) {
  for (eng::FileStep step : {eng::FileStep::Open, eng::FileStep::Write, eng::FileStep::Sync, eng::FileStep::Close,
                             eng::FileStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    WriteAlbum(Album(3));
    const std::string before = ReadFile(AlbumFile());
    SerilizeElements* store = Make();
    // Loaded before the fault is armed, so that memory holds three posts and a new one left in
    // front by the failed save would show.
    store->LoadData();
    auto faulty = std::make_unique<eng::FaultyFileSystem>();
    // The raw pointer is taken before ownership moves into `scoped`, as the test still has to arm
    // the fault and count failures. `scoped` ends with each pass, so the next pass sets up its
    // files without the fault.
    eng::FaultyFileSystem* fs = faulty.get();
    eng::ScopedFileSystem scoped(std::move(faulty));
    fs->FailAt(step);
    eng::Logger::Clear();

    store->SaveDataAddElement();

    EXPECT_EQ(fs->Failures(), 1);
    EXPECT_EQ(ReadFile(AlbumFile()), before);
    EXPECT_EQ(store->Seriz, Album(3));
    EXPECT_TRUE(eng::Logger::Contains("SerilizeElements: the post was not saved"));
    // Exactly one file may remain: a leftover temporary file or a .bad copy would fail here.
    EXPECT_EQ(dir.Files(), (std::set<std::string>{"Saves.json"}));
  }
}

TEST_F(Store, TheStaticWriteNeedsNoComponent) {
  // Make is not called, so no component has worked out a path; the write must still land in the
  // fixture's data folder.
  ASSERT_TRUE(SerilizeElements::SaveDataS(Album(2)));
  EXPECT_EQ(ReadAlbum(), Album(2));
  // An empty album is written as an empty list, replacing the two posts, not skipped.
  ASSERT_TRUE(SerilizeElements::SaveDataS(Serilizer{}));
  EXPECT_EQ(ReadFile(AlbumFile()), R"({"Poze":[]})");
}
}  // namespace
