// [Character][Painter] drawing a saved look from its ID vector, on the
// close-up and the full-body character trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "character/CharacterTestSupport.h"
#include "character/LoadClothsStatic.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"

namespace {

using Car = PersonajInit::Car;

// Matches a part of any single captured line, so a test can name just the words it cares about.
bool LogHas(const eng::ScopedLogCapture& logs, std::string_view part) {
  const auto lines = logs.Lines();
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
}

// Builds a close-up and a full-body tree whose child order matters, because the tests and the
// painter's log messages refer to layers by number. On the full body, child 0 is the body, child 1
// the makeup group, and the garments follow from Colanti at 2 to Coronita at 13. Inserting or
// reordering a name shifts every index after it.
class Painter : public ::testing::Test {
 protected:
  Painter() {
    close = world.CreateObject("Close");
    for (const char* n : {"Corp", "Ruj", "Blush", "Fard", "Gene", "Sprancene", "Lentile", "Coafura"}) AddLayer(close, n);

    full = world.CreateObject("Full");
    AddLayer(full, "Body");
    eng::GameObject* group = full->CreateChild("Makeup");
    for (const char* n : {"Ruj", "Blush", "Fard", "Gene", "Sprancene", "Lentile"}) AddLayer(group, n);
    for (const char* n : {"Colanti", "Pantaloni", "Pantofi", "Fusta", "Rochie", "Extra", "Poseta", "Bluza",
                          "Jacheta", "Colier", "Coafura", "Coronita"})
      AddLayer(full, n);
  }
  // A close-up layer by name, active or not (Find sees active objects only).
  eng::GameObject* C(std::string_view name) {
    // Callers use the result without a null check, so the name must be one the constructor added.
    for (int i = 0; i < close->childCount(); ++i)
      if (close->GetChild(i)->name() == name) return close->GetChild(i);
    return nullptr;
  }
  eng::GameObject* F(int child) { return full->GetChild(child); }
  // Makeup layers sit one level deeper, inside child 1, and are numbered from Ruj at 0 to Lentile
  // at 5.
  eng::GameObject* M(int child) { return full->GetChild(1)->GetChild(child); }
  // Changes the picture only and leaves the active state alone, so a test can set the two
  // separately.
  static void Show(eng::GameObject* o, const char* picture) {
    o->GetComponent<eng::Image>()->sprite = eng::Resources::LoadSprite(picture);
  }

  // Members are destroyed in reverse order, so the world goes first while the record guard and the
  // log capture still stand. The two pointers below do not own their objects.
  eng::ScopedLogCapture logs;
  RecordGuard guard;
  eng::World world;
  eng::GameObject* close = nullptr;
  eng::GameObject* full = nullptr;
};

TEST_F(Painter, AllZeroVectorOnTheFullBodyGivesTheBareLook) {
  for (bool hairActive : {false, true}) {
    SCOPED_TRACE(hairActive ? "hair active" : "hair inactive");
    // Both passes share one tree, so the starting state is set again each time. The makeup layers
    // start off to show that drawing switches the bare ones on.
    for (int i = 0; i < 6; ++i) M(i)->SetActive(false);
    F(12)->SetActive(hairActive);
    // Marks the two children the painter must not touch, so a stray write would show as a changed
    // picture.
    Show(F(0), "Sprites/personaj makeup/E-L1-corp");
    Show(F(7), "Sprites/personaj dressup/E-rochie1");

    LoadClothsStatic::LoadClothsStaticAll(full, std::vector<int>(17, 0));

    // These are the garments, which an ID of 0 hides. The list leaves out the body, the makeup
    // group, the spare child 7 and the hair at 12.
    for (int garment : {2, 3, 4, 5, 6, 8, 9, 10, 11, 13}) EXPECT_FALSE(F(garment)->activeSelf()) << garment;
    EXPECT_FALSE(M(1)->activeSelf());  // blush
    EXPECT_FALSE(M(2)->activeSelf());  // eyeshadow
    // For lips, lashes, brows and lenses 0 is a picture of its own, so they are shown with it,
    // whereas blush and eyeshadow are switched off.
    const struct { int child; const char* picture; } bare[] = {
        {0, "Sprites/personaj dressup/L2-ruj0"},
        {3, "Sprites/personaj dressup/L2-gene0"},
        {4, "Sprites/personaj dressup/L2-sprancene0"},
        {5, "Sprites/personaj dressup/L2-lentile0"},
    };
    for (const auto& b : bare) {
      EXPECT_TRUE(M(b.child)->activeSelf()) << b.picture;
      EXPECT_EQ(PictureOf(M(b.child)), b.picture);
    }
    EXPECT_EQ(PictureOf(F(12)), "Sprites/personaj dressup/E-L2-coafura0");
    // Hair 0 sets the picture but keeps whichever active state the layer had, which is why both
    // are tried.
    EXPECT_EQ(F(12)->activeSelf(), hairActive);
    // The body and the spare child 7 are nobody's business here.
    EXPECT_TRUE(F(0)->activeSelf());
    EXPECT_EQ(PictureOf(F(0)), "Sprites/personaj makeup/E-L1-corp");
    EXPECT_TRUE(F(7)->activeSelf());
    EXPECT_EQ(PictureOf(F(7)), "Sprites/personaj dressup/E-rochie1");
  }
}

TEST_F(Painter, EveryFieldOfASavedRecordReachesItsFullBodyLayer) {
  Car car;
  // Seventeen fields share the numbers 1 to 12, so some repeat, but the repeats go to layers with
  // different picture names and a swapped field still shows.
  car.IDMRuj = 1, car.IDMBlush = 2, car.IDMFard = 3, car.IDMGene = 4, car.IDMSprancene = 5, car.IDMOchi = 6;
  car.IDColanti = 7, car.IDFusta = 8, car.IDPantaloni = 9, car.IDRochie = 10, car.IDBluza = 11;
  car.IDColier = 12, car.IDJacheta = 1, car.IDCoafura = 2, car.IDCoronita = 3, car.IDPantofi = 4, car.IDPoseta = 5;
  car.IDMGloss = 9, car.IDMTus = 9, car.IDCercei = 9;  // no place in the vector
  // Everything but the body starts off, so each layer found active below was switched on by the
  // draw.
  for (int i = 1; i < full->childCount(); ++i) F(i)->SetActive(false);
  for (int i = 0; i < 6; ++i) M(i)->SetActive(false);

  LoadClothsStatic::LoadClothsStaticAll(full, LoadClothsStatic::IDVector(car));

  // Fields and children are not in the same order: IDFusta 8 must land on child 5 and IDPantaloni
  // 9 on child 3. Hair 2 also switches its layer on, unlike hair 0, which leaves the active state
  // alone.
  const struct { eng::GameObject* layer; const char* picture; } expect[] = {
      {M(0), "Sprites/personaj dressup/L2-ruj1"},       {M(1), "Sprites/personaj dressup/L2-blush2"},
      {M(2), "Sprites/personaj dressup/L2-fard3"},      {M(3), "Sprites/personaj dressup/L2-gene4"},
      {M(4), "Sprites/personaj dressup/L2-sprancene5"}, {M(5), "Sprites/personaj dressup/L2-lentile6"},
      {F(2), "Sprites/personaj dressup/E-colanti7"},    {F(3), "Sprites/personaj dressup/E-pantaloni9"},
      {F(4), "Sprites/personaj dressup/E-pantofi4"},    {F(5), "Sprites/personaj dressup/E-fusta8"},
      {F(6), "Sprites/personaj dressup/E-rochie10"},    {F(8), "Sprites/personaj dressup/E-poseta5"},
      {F(9), "Sprites/personaj dressup/E-bluza11"},     {F(10), "Sprites/personaj dressup/E-jacheta1"},
      {F(11), "Sprites/personaj dressup/E-colier12"},   {F(12), "Sprites/personaj dressup/E-L2-coafura2"},
      {F(13), "Sprites/personaj dressup/E-coronita3"},
  };
  for (const auto& e : expect) {
    EXPECT_TRUE(e.layer->activeSelf()) << e.picture;
    EXPECT_EQ(PictureOf(e.layer), e.picture);
  }
  EXPECT_FALSE(F(7)->activeSelf());  // untouched
}

TEST_F(Painter, ASavedLookWithBothSkirtAndTrousersShowsBoth) {
  // The painter draws what the record says and settles no conflicts between garments, so skirt 3,
  // trousers 7 and dress 2 all end up active together.
  Car car;
  car.IDFusta = 3;
  car.IDPantaloni = 7;
  car.IDRochie = 2;
  LoadClothsStatic::LoadClothsStaticAll(full, LoadClothsStatic::IDVector(car));
  EXPECT_TRUE(F(5)->activeSelf());
  EXPECT_EQ(PictureOf(F(5)), "Sprites/personaj dressup/E-fusta3");
  EXPECT_TRUE(F(3)->activeSelf());
  EXPECT_EQ(PictureOf(F(3)), "Sprites/personaj dressup/E-pantaloni7");
  EXPECT_TRUE(F(6)->activeSelf());
}

TEST_F(Painter, CloseUpBlushPathHasNoLeadingZeroAndZeroHidesIt) {
  // The rows run in order on one tree. The last expects blush1 because the row before drew it and
  // an ID of 0 only hides the layer.
  const struct { int blush; bool shown; const char* picture; } cases[] = {
      {12, true, "Sprites/personaj makeup/E-L1-blush12"},
      {1, true, "Sprites/personaj makeup/E-L1-blush1"},
      {0, false, "Sprites/personaj makeup/E-L1-blush1"},  // hidden, picture left as it was
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blush);
    // All other entries stay 0, so the blush index alone decides the result.
    std::vector<int> ids(17, 0);
    ids[LoadClothsStatic::kBlush] = c.blush;
    LoadClothsStatic::LoadMakeupStaticAll(close, ids);
    EXPECT_EQ(C("Blush")->activeSelf(), c.shown);
    EXPECT_EQ(PictureOf(C("Blush")), c.picture);
  }
}

TEST_F(Painter, CloseUpDrawsEachLayerAndLeavesTheAlwaysDrawnOnesActiveStateAlone) {
  Car car;
  car.IDMRuj = 5, car.IDMFard = 2, car.IDMGene = 3, car.IDMSprancene = 0, car.IDMOchi = 11, car.IDCoafura = 7;
  // Starting from inactive shows which layers the draw switches on: only the eyeshadow, whose ID
  // is 2. The others get their picture but stay off, unlike the lips, lashes, brows and lenses of
  // the full body.
  for (const char* n : {"Ruj", "Gene", "Sprancene", "Lentile", "Coafura", "Fard"}) C(n)->SetActive(false);

  LoadClothsStatic::LoadMakeupStaticAll(close, LoadClothsStatic::IDVector(car));

  const struct { const char* layer; const char* picture; bool active; } expect[] = {
      {"Ruj", "Sprites/personaj makeup/E-L1-ruj5", false},
      {"Fard", "Sprites/personaj makeup/E-L1-fard2", true},
      {"Gene", "Sprites/personaj makeup/E-L1-gene3", false},
      {"Sprancene", "Sprites/personaj makeup/E-L1-sprancene0", false},
      {"Lentile", "Sprites/personaj makeup/E-L1-lentile11", false},
      {"Coafura", "Sprites/personaj makeup/E-L1-coafura7", false},
  };
  for (const auto& e : expect) {
    EXPECT_EQ(PictureOf(C(e.layer)), e.picture);
    EXPECT_EQ(C(e.layer)->activeSelf(), e.active) << e.layer;
  }
  EXPECT_EQ(PictureOf(close->GetChild(0)), "");  // the face is not touched
}

TEST_F(Painter, ShortVectorOrNoObjectIsLoggedAndDrawsNothing) {
  // Both painters share one signature and must refuse bad input in the same way.
  for (auto draw : {&LoadClothsStatic::LoadMakeupStaticAll, &LoadClothsStatic::LoadClothsStaticAll}) {
    // Cleared on each pass, so messages from the first painter cannot satisfy the checks on the
    // second.
    eng::Logger::Clear();
    // One entry short, and filled with 3 rather than 0 so that any layer drawn by mistake would be
    // left with a picture.
    draw(close, std::vector<int>(16, 3));
    draw(full, std::vector<int>(16, 3));
    // The length is right here, so the missing object is the only reason to refuse.
    draw(nullptr, std::vector<int>(17, 3));
    EXPECT_TRUE(LogHas(logs, "has 16 entries, not 17"));
    EXPECT_TRUE(LogHas(logs, "no character object"));
  }
  for (int i = 0; i < close->childCount(); ++i) EXPECT_EQ(PictureOf(close->GetChild(i)), "") << i;
  for (int i = 0; i < full->childCount(); ++i) EXPECT_EQ(PictureOf(F(i)), "") << i;
  // A refused draw must leave the active state alone too; the blush layer was created active.
  EXPECT_TRUE(C("Blush")->activeSelf());
}

TEST_F(Painter, MissingLayersAreLoggedAndTheOthersStillDrawn) {
  eng::GameObject* small = world.CreateObject("Small");
  AddLayer(small, "Corp");
  AddLayer(small, "Ruj");
  // Only children 0 and 1 exist. Messages for both layer 2 and layer 7 show that the painter
  // carries on past the first gap to the end of the close-up layers.
  LoadClothsStatic::LoadMakeupStaticAll(small, std::vector<int>(17, 4));
  EXPECT_EQ(PictureOf(small->GetChild(1)), "Sprites/personaj makeup/E-L1-ruj4");
  EXPECT_TRUE(LogHas(logs, "'Small' has no layer 2"));
  EXPECT_TRUE(LogHas(logs, "'Small' has no layer 7"));

  eng::GameObject* bare = world.CreateObject("Bare");
  AddLayer(bare, "Body");
  // With the body as its only child, even the makeup group is missing. The painter must log that
  // and still go on through the garments, as far as layer 13.
  LoadClothsStatic::LoadClothsStaticAll(bare, std::vector<int>(17, 4));
  EXPECT_TRUE(LogHas(logs, "'Bare' has no makeup group"));
  EXPECT_TRUE(LogHas(logs, "'Bare' has no layer 13"));
}

}  // namespace
