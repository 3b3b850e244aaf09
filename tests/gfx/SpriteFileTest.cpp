// Sprite and collection files: writer layout, round trip, loader errors and their log lines, the
// picture cache, lookups.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/PictureCache.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteCollection.h"
#include "gfx/SpriteFile.h"
#include "gfx/SpriteTestSupport.h"
#include "platform/FileSystem.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/ByteWriter.h"

namespace tb {
namespace {

using testing::FakeImage;
using testing::SpriteFolderTest;

// Little-endian helpers for spelling expected bytes by hand.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // Writes the four bytes of v lowest first, so Put32(out, 0x3F000000) appends 00 00 00 3F.
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// Spells a string as the writer does: a 32-bit length, then the characters with no terminator, so
// "AB" becomes 02 00 00 00 'A' 'B'.
void PutText(std::vector<uint8_t>& out, const char* text) {
    Put32(out, uint32_t(std::strlen(text)));
    out.insert(out.end(), text, text + std::strlen(text));
}

bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    return fs::WriteFileAtomic(path, bytes.data(), bytes.size());
}

// The layer mixes a present picture, a null picture, one position key and one alpha key, and the
// action gets a trailing null layer, so every presence word and count in the encoding is
// exercised.
TEST(SpriteWriterTest, LayoutSpelledOutByHand) {
    SpriteDef sprite("AB");
    LayerDef layer("L");
    layer.AddPicture(0.0f, PictureDef("p.bmp", 0x00102030, 1).WithRect(1, 2, 3, 4));
    // A null picture is added by hand, so its time must also be pushed by hand to keep pictures
    // and pictureTimes the same length.
    layer.pictures.emplace_back(std::nullopt);
    layer.pictureTimes.push_back(0.5f);
    layer.AddPosition(0.0f, Vec2(2.0f, -1.0f));
    layer.AddAlpha(1.0f, 0.5f);
    layer.positionInterpolate = 1;
    layer.alphaLoop = 1;
    sprite.AddAction(ActionDef("X").AddLayer(layer));
    sprite.actions[0].layers.emplace_back(std::nullopt);

    std::vector<uint8_t> e;
    PutText(e, "QUORVEX_SPRITE");
    Put32(e, 1);                          // version
    PutText(e, "AB");                     // sprite name
    Put32(e, 1);                          // actions
    PutText(e, "X");
    Put32(e, 2);                          // layers
    // Each optional record (layer, picture, position, alpha) is preceded by a presence word: 1 and
    // the record follows, 0 and nothing follows.
    Put32(e, 1);                          // layer 0 present
    PutText(e, "L");
    Put32(e, 2);                          // pictures
    // Presence word for the first picture, then its path, colour key and use-key word.
    Put32(e, 1);
    PutText(e, "p.bmp");
    Put32(e, 0x00102030);
    Put32(e, 1);
    Put32(e, 1);                          // has rect
    Put32(e, 1); Put32(e, 2); Put32(e, 3); Put32(e, 4);
    // The second picture is null: only its presence word 0, no path or rect.
    Put32(e, 0);                          // null picture
    // The time track is a count followed by raw IEEE floats, so 0.5 is written as the word
    // 0x3F000000.
    Put32(e, 2); Put32(e, 0x00000000); Put32(e, 0x3F000000);       // times 0.0, 0.5
    // One position key: count 1, presence 1, then x = 2.0 and y = -1.0 as float bits.
    Put32(e, 1); Put32(e, 1); Put32(e, 0x40000000); Put32(e, 0xBF800000); // (2, -1)
    // The position track's single time, 0.0.
    Put32(e, 1); Put32(e, 0x00000000);
    Put32(e, 1); Put32(e, 1); Put32(e, 0x3F000000);                 // alpha 0.5
    Put32(e, 1); Put32(e, 0x3F800000);                              // at 1.0
    // Only positionInterpolate and alphaLoop were set, so exactly two of the five flag words are
    // 1.
    Put32(e, 0); Put32(e, 0); Put32(e, 1); Put32(e, 1); Put32(e, 0); // flags
    Put32(e, 0);                          // layer 1 null
    EXPECT_EQ(EncodeSpriteFile(sprite), e);

    CollectionDef collection;
    // A null first entry ahead of an empty sprite: the collection body is a count, then one
    // presence word per sprite.
    collection.AddNull().AddSprite(SpriteDef("S"));
    std::vector<uint8_t> c;
    PutText(c, "QUORVEX_SPRITECOLLECTION");
    Put32(c, 1);
    Put32(c, 2);
    // The null entry is a single 0 word; the present one is 1, its name "S", and an action count
    // of 0.
    Put32(c, 0);
    Put32(c, 1);
    PutText(c, "S");
    Put32(c, 0);
    EXPECT_EQ(EncodeCollectionFile(collection), c);
}

// positionTimes gets one entry while positions stays empty; the writer refuses the mismatch and
// returns no bytes rather than a file the loader would misread.
TEST(SpriteWriterTest, RefusesTrackWithMoreTimesThanKeys) {
    SpriteDef sprite("S");
    LayerDef layer;
    layer.positionTimes.push_back(0.0f);
    sprite.AddAction(ActionDef("A").AddLayer(layer));
    EXPECT_TRUE(EncodeSpriteFile(sprite).empty());
}

class SpriteFileTest : public SpriteFolderTest {
protected:
    void SetUp() override {
        SpriteFolderTest::SetUp();
        // Fake images are keyed by the upper-cased path, the form the cache keys entries by
        // (RefCount("DATA\\A.TGA") below), while SampleCollection spells the same paths in mixed
        // case.
        images["DATA\\A.TGA"] = FakeImage{20, 10, Color(0xFFFFFF), {}, {}};
        images["DATA\\B.BMP"] = FakeImage{8, 4, Color(0x00FF00), {}, {}};
        UseFakeImages(cache);
    }
    PictureCache cache;
};

// Covers null pictures, positions, layers and sprites, an unnamed layer, an action with no layers
// and a sprite with no actions, with picture paths that differ in case from the image keys.
CollectionDef SampleCollection() {
    LayerDef face("face");
    face.AddPicture(0.0f, PictureDef("Data\\a.tga", 0x000000, 0))
        .AddPicture(0.25f, PictureDef("data\\B.bmp", 0x123456, 1).WithRect(1, 0, 4, 3));
    face.pictures.emplace_back(std::nullopt);
    face.pictureTimes.push_back(0.75f);
    face.AddPosition(0.0f, Vec2(1.5f, -2.25f)).AddPosition(1.0f, Vec2(3.0f, 4.0f));
    face.positions.emplace_back(std::nullopt);
    face.positionTimes.push_back(2.0f);
    face.AddAlpha(0.0f, 0.0f).AddAlpha(0.5f, 1.0f);
    face.pictureLoop = 1;
    face.positionLoop = 0;
    face.positionInterpolate = 1;
    face.alphaLoop = 1;
    face.alphaInterpolate = 1;
    ActionDef normal("Normal");
    normal.AddLayer(face);
    normal.layers.emplace_back(std::nullopt);
    normal.AddLayer(LayerDef(""));

    SpriteDef button("BUTTON_A");
    button.AddAction(normal).AddAction(ActionDef("HILIGHT"));
    CollectionDef collection;
    collection.AddSprite(button).AddNull().AddSprite(SpriteDef("EMPTY"));
    return collection;
}

// Compares a loaded layer with its definition. Position and alpha times are compared only over the
// definition's length, only left and bottom of the source rect are checked, and every present
// picture must have a surface, so it fits only layers whose images all exist.
void ExpectLayerMatches(const LayerDef& def, const SpriteLayer& layer) {
    EXPECT_EQ(layer.name, def.name);
    ASSERT_EQ(layer.pictures.size(), def.pictures.size());
    for (size_t i = 0; i < def.pictures.size(); ++i) {
        ASSERT_EQ(layer.pictures[i] != nullptr, def.pictures[i].has_value()) << i;
        if (!def.pictures[i]) continue;
        const SpritePicture& p = *layer.pictures[i];
        EXPECT_EQ(p.path, def.pictures[i]->path);
        EXPECT_EQ(p.colorKey.value, def.pictures[i]->colorKey);
        EXPECT_EQ(p.useColorKey, def.pictures[i]->useColorKey);
        EXPECT_EQ(p.hasSourceRect, def.pictures[i]->hasRect);
        if (p.hasSourceRect) {
            EXPECT_EQ(p.sourceRect.left, def.pictures[i]->rect.left);
            EXPECT_EQ(p.sourceRect.bottom, def.pictures[i]->rect.bottom);
        }
        EXPECT_NE(p.surface, nullptr);
    }
    ASSERT_EQ(layer.pictureTimes.size(), def.pictureTimes.size());
    for (size_t i = 0; i < def.pictureTimes.size(); ++i) EXPECT_EQ(layer.pictureTimes[i], def.pictureTimes[i]);
    ASSERT_EQ(layer.positions.size(), def.positions.size());
    // Positions are compared as optionals, so a null key in the definition must load as an empty
    // entry in the same slot.
    for (size_t i = 0; i < def.positions.size(); ++i) EXPECT_EQ(layer.positions[i], def.positions[i]);
    for (size_t i = 0; i < def.positionTimes.size(); ++i) EXPECT_EQ(layer.positionTimes[i], def.positionTimes[i]);
    ASSERT_EQ(layer.alphas.size(), def.alphas.size());
    for (size_t i = 0; i < def.alphas.size(); ++i) EXPECT_EQ(layer.alphas[i], def.alphas[i]);
    for (size_t i = 0; i < def.alphaTimes.size(); ++i) EXPECT_EQ(layer.alphaTimes[i], def.alphaTimes[i]);
    EXPECT_EQ(layer.pictureLoop, def.pictureLoop);
    EXPECT_EQ(layer.positionLoop, def.positionLoop);
    EXPECT_EQ(layer.positionInterpolate, def.positionInterpolate);
    EXPECT_EQ(layer.alphaLoop, def.alphaLoop);
    EXPECT_EQ(layer.alphaInterpolate, def.alphaInterpolate);
}

TEST_F(SpriteFileTest, CollectionRoundTripPlainAndPacked) {
    const CollectionDef def = SampleCollection();
    ASSERT_TRUE(fs::MakeDirectory("Data"));
    // The same definition is written once plain and once packed, and both must load identically.
    for (bool pack : {false, true}) {
        ASSERT_EQ(WriteCollectionFile("Data\\Round.gan", def, pack), 1);
        std::vector<uint8_t> raw;
        ASSERT_TRUE(fs::ReadWholeFile("Data\\Round.gan", raw));
        // Packed files start with the bytes 'P' 'Z'; the plain one must not.
        EXPECT_EQ(raw.size() > 2 && raw[0] == 'P' && raw[1] == 'Z', pack);
        SpriteCollection collection(&cache);
        // The load path differs in case from the written one, and loading must still succeed.
        ASSERT_EQ(collection.LoadFromFile("data\\round.gan"), 1) << pack;
        ASSERT_EQ(collection.Count(), 3u);
        EXPECT_EQ(collection.Get(1), nullptr); // null entry
        ASSERT_NE(collection.Get(0), nullptr);
        const Sprite& button = *collection.Get(0);
        EXPECT_EQ(button.GetName(), "BUTTON_A");
        ASSERT_EQ(button.ActionCount(), 2u);
        // The action was written as "Normal" and is read back upper-cased.
        EXPECT_EQ(button.GetActionName(0), "NORMAL");
        EXPECT_EQ(button.FindAction("normal"), button.GetAction(0));
        const SpriteAction& normal = *button.GetAction(0);
        ASSERT_EQ(normal.LayerCount(), 3u);
        EXPECT_EQ(normal.GetLayer(1), nullptr);
        ExpectLayerMatches(*def.sprites[0]->actions[0].layers[0], *normal.GetLayer(0));
        ExpectLayerMatches(*def.sprites[0]->actions[0].layers[2], *normal.GetLayer(2));
        EXPECT_EQ(collection.Get(2)->ActionCount(), 0u);
        // Two pictures, two distinct upper-cased paths.
        EXPECT_EQ(cache.Count(), 2u);
    }
    EXPECT_EQ(cache.Count(), 0u); // every picture released with its collection
    EXPECT_EQ(LogText(), "");
}

TEST_F(SpriteFileTest, SpriteFileRoundTrip) {
    const SpriteDef def = *SampleCollection().sprites[0];
    ASSERT_EQ(WriteSpriteFile("title.spr", def), 1);
    Sprite sprite(&cache);
    // The file is written lower-case and opened upper-case.
    ASSERT_EQ(sprite.LoadFromFile("TITLE.SPR"), 1);
    EXPECT_EQ(sprite.GetName(), "BUTTON_A");
    ASSERT_EQ(sprite.ActionCount(), 2u);
    ExpectLayerMatches(*def.actions[0].layers[0], *sprite.GetAction(0)->GetLayer(0));
    EXPECT_EQ(sprite.GetAction(1)->LayerCount(), 0u);
}

TEST_F(SpriteFileTest, PathsDifferingInCaseShareOneSurface) {
    CollectionDef def;
    def.AddSprite(SpriteDef("ONE").AddAction(
        ActionDef("A").AddLayer(LayerDef().AddPicture(0.0f, PictureDef("data\\a.tga")))));
    def.AddSprite(SpriteDef("TWO").AddAction(
        ActionDef("A").AddLayer(LayerDef().AddPicture(0.0f, PictureDef("DATA\\A.tga")))));
    ASSERT_EQ(WriteCollectionFile("c.gan", def), 1);
    SpriteCollection collection(&cache);
    ASSERT_EQ(collection.LoadFromFile("c.gan"), 1);
    // loads counts calls into the fake image loader: one for two pictures whose paths differ only
    // in case.
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.RefCount("DATA\\A.TGA"), 2);
    const SpritePicture* one = collection.Find("one")->GetAction(0)->GetLayer(0)->pictures[0].get();
    const SpritePicture* two = collection.Find("TWO")->GetAction(0)->GetLayer(0)->pictures[0].get();
    EXPECT_EQ(one->surface, two->surface);
    EXPECT_EQ(one->path, "data\\a.tga"); // the stored path is kept as written
}

// Entry 1 is stored as "Dialog_Menu_Pos". Find upper-cases only the query, so no query can reach
// entry 1, and both spellings find entry 2.
TEST_F(SpriteFileTest, FindUpperCasesTheQueryButNotTheStoredName) {
    CollectionDef def;
    def.AddNull().AddSprite(SpriteDef("Dialog_Menu_Pos")).AddSprite(SpriteDef("DIALOG_MENU_POS"));
    ASSERT_EQ(WriteCollectionFile("c.gan", def), 1);
    SpriteCollection collection(&cache);
    ASSERT_EQ(collection.LoadFromFile("c.gan"), 1);
    EXPECT_EQ(collection.Find("dialog_menu_pos"), collection.Get(2));
    EXPECT_EQ(collection.Find("Dialog_Menu_Pos"), collection.Get(2));
    EXPECT_EQ(collection.Find("nothing"), nullptr);
    EXPECT_EQ(collection.Get(0), nullptr);
    // An index past the end yields nullptr, as the null entry at 0 does.
    EXPECT_EQ(collection.Get(99), nullptr);
}

// Five actions are written. The second, "FADE_IN", upper-cases to the same name as the first and
// is dropped, leaving fade_in, "", B, AB at indices 0 to 3.
TEST_F(SpriteFileTest, FirstOfTwoActionNamesDifferingInCaseWins) {
    SpriteDef def("S");
    def.AddAction(ActionDef("fade_in").AddLayer(LayerDef("first")))
        .AddAction(ActionDef("FADE_IN").AddLayer(LayerDef("second")))
        .AddAction(ActionDef("").AddLayer(LayerDef("empty")))
        .AddAction(ActionDef("B"))
        .AddAction(ActionDef("AB"));
    ASSERT_EQ(WriteSpriteFile("s.spr", def), 1);
    Sprite sprite(&cache);
    ASSERT_EQ(sprite.LoadFromFile("s.spr"), 1);
    ASSERT_EQ(sprite.ActionCount(), 4u); // the duplicate is dropped, later indices move down
    EXPECT_EQ(sprite.FindAction("FADE_IN")->GetLayer(0)->name, "first");
    EXPECT_EQ(sprite.FindAction("Fade_In"), sprite.GetAction(0));
    EXPECT_EQ(sprite.GetAction(1)->GetLayer(0)->name, "empty");
    EXPECT_EQ(sprite.FindAction(""), sprite.GetAction(1));
    EXPECT_EQ(sprite.FindAction("ab"), sprite.GetAction(3));
    EXPECT_EQ(sprite.FindAction("b"), sprite.GetAction(2));
    // Lookup is by whole name: "A" does not match "AB".
    EXPECT_EQ(sprite.FindAction("A"), nullptr);
}

// Each header failure, with the exact line it leaves in the error log.
TEST_F(SpriteFileTest, HeaderErrorsAndTheirMessages) {
    // The length word is passed apart from the magic, so a length that disagrees with the text
    // (such as -1 for "") can be written. The two trailing zero words give an empty name and a
    // zero count.
    auto header = [](const char* magic, int32_t magicLength, int32_t version) {
        std::vector<uint8_t> b;
        Put32(b, uint32_t(magicLength));
        b.insert(b.end(), magic, magic + std::strlen(magic));
        Put32(b, uint32_t(version));
        Put32(b, 0); // empty name / zero count
        Put32(b, 0);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes; // empty: no file at all
        bool collection;
        const char* message;
    };
    // As the expected strings show, every header failure names SpriteObj, whichever loader read
    // the file, while open and version errors name their own loader.
    const Case cases[] = {
        {"missing sprite", {}, false, "Can't open file in Sprite::LoadFromFile:f.bin"},
        {"missing collection", {}, true, "Can't open file in SpriteCollection::LoadFromFile:f.bin"},
        {"sprite version 2", header("QUORVEX_SPRITE", 14, 2), false,
         "Error : Invalid version in Sprite::LoadFromFile:f.bin"},
        {"collection version 0", header("QUORVEX_SPRITECOLLECTION", 24, 0), true,
         "Error : Invalid version in SpriteCollection::LoadFromFile:f.bin"},
        {"wrong magic", header("QUORVEX_SPRITF", 14, 1), false,
         "Error : Invalid file header in SpriteObj::LoadFromFile:f.bin"},
        {"collection read as sprite", header("QUORVEX_SPRITECOLLECTION", 24, 1), false,
         "Error : Invalid file header in SpriteObj::LoadFromFile:f.bin"},
        {"sprite read as collection", header("QUORVEX_SPRITE", 14, 1), true,
         "Error : Invalid file header in SpriteObj::LoadFromFile:f.bin"},
        {"negative magic length", header("", -1, 1), true,
         "Error : Invalid file header in SpriteObj::LoadFromFile:f.bin"},
        {"too short", {1, 0}, false, "Error : Invalid file header in SpriteObj::LoadFromFile:f.bin"},
    };
    for (const Case& c : cases) {
        // Each case starts with no f.bin and a fresh Log folder, so LogText holds only this case's
        // lines.
        fs::RemoveFile("f.bin");
        if (!c.bytes.empty()) {
            ASSERT_TRUE(WriteBytes("f.bin", c.bytes));
        }
        fs::RemoveTree("Log");
        fs::MakeDirectory("Log");
        int result;
        if (c.collection) {
            SpriteCollection collection(&cache);
            result = collection.LoadFromFile("f.bin");
        } else {
            Sprite sprite(&cache);
            result = sprite.LoadFromFile("f.bin");
        }
        EXPECT_EQ(result, 0) << c.what;
        // The message must be followed by a space, so a message that merely starts with the
        // expected text but continues otherwise is not accepted.
        EXPECT_NE(LogText().find(std::string(c.message) + " "), std::string::npos) << c.what << ": " << LogText();
    }
}

TEST_F(SpriteFileTest, MissingPictureIsLoggedAndTheRestOfTheFileStillReads) {
    SpriteDef def("S");
    LayerDef layer("L");
    // gone.bmp has no fake image, while a.tga does, so only the first picture fails to load.
    layer.AddPicture(0.0f, PictureDef("data\\gone.bmp", 0x010203, 1).WithRect(5, 6, 7, 8))
        .AddPicture(1.0f, PictureDef("data\\a.tga"))
        .AddPosition(0.0f, Vec2(3.0f, 4.0f));
    def.AddAction(ActionDef("A").AddLayer(layer)).AddAction(ActionDef("B"));
    ASSERT_EQ(WriteSpriteFile("s.spr", def), 1);
    Sprite sprite(&cache);
    ASSERT_EQ(sprite.LoadFromFile("s.spr"), 1);
    EXPECT_NE(LogText().find("Error : Can't load bmp in SpritePicture::ReadFromStream:data\\gone.bmp "),
              std::string::npos);
    const SpriteLayer& l = *sprite.GetAction(0)->GetLayer(0);
    ASSERT_EQ(l.pictures.size(), 2u);
    EXPECT_EQ(l.pictures[0]->surface, nullptr);
    // sourceRect.right holds 7 from the failed record, showing the rect was read. Had the loader
    // stopped at the failure, the next picture and action B would be misread.
    EXPECT_EQ(l.pictures[0]->sourceRect.right, 7); // the record was read to its end
    EXPECT_NE(l.pictures[1]->surface, nullptr);
    EXPECT_EQ(*l.positions[0], Vec2(3.0f, 4.0f));
    EXPECT_NE(sprite.FindAction("B"), nullptr);
}

// With the real image loader, a missing BMP that many pictures name gives one message box and one
// pair of log lines, however many pictures, sprites and loads name it.
TEST_F(SpriteFileTest, MissingBmpNamedManyTimesIsReportedOnce) {
    // No fake images are installed on this cache, so the platform's own loader runs, and its
    // message boxes are recorded by the headless platform.
    HeadlessPlatform platform;
    Platform::SetCurrent(&platform);
    LayerDef layer("L");
    layer.AddPicture(0.0f, PictureDef("data\\gone.bmp")).AddPicture(1.0f, PictureDef("DATA\\Gone.BMP"));
    SpriteDef def("S");
    def.AddAction(ActionDef("A").AddLayer(layer)).AddAction(ActionDef("B").AddLayer(layer));
    ASSERT_EQ(WriteSpriteFile("s.spr", def), 1);
    PictureCache real;
    // Two passes of two sprites, each with two actions of two pictures naming the same file in two
    // spellings: eight references to one missing BMP.
    for (int load = 0; load < 2; ++load) {
        Sprite first(&real), second(&real);
        EXPECT_EQ(first.LoadFromFile("s.spr"), 1);
        EXPECT_EQ(second.LoadFromFile("s.spr"), 1);
        // The second picture, spelled "DATA\\Gone.BMP", shares the failed entry and so also has no
        // surface.
        EXPECT_EQ(first.GetAction(1)->GetLayer(0)->pictures[1]->surface, nullptr);
    }
    Platform::SetCurrent(nullptr);
    EXPECT_EQ(platform.messageBoxes, std::vector<std::string>{"Some File are Missing"});
    const std::string log = LogText();
    auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    // The loader's line names the upper-cased cache key, while the picture's line below names the
    // path as stored in the first picture.
    EXPECT_EQ(count("Error : Create Bitmap failed at Surface::LoadFromBmp(DATA\\GONE.BMP)"), 1u) << log;
    EXPECT_EQ(count("Error : Can't load bmp in SpritePicture::ReadFromStream:data\\gone.bmp"), 1u) << log;
    // Exactly two error lines in total: no other failure is logged for the later references.
    EXPECT_EQ(count("Error : "), 2u) << log;
}

TEST_F(SpriteFileTest, TruncatedOrHostileBodiesFailWithTheirMessage) {
    SpriteDef def = *SampleCollection().sprites[0];
    std::vector<uint8_t> whole = EncodeSpriteFile(def);
    // Every proper prefix that keeps the header fails cleanly; none crashes or over-reads.
    for (size_t n = 22; n < whole.size(); ++n) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(n));
        ASSERT_TRUE(WriteBytes("t.spr", cut));
        Sprite sprite(&cache);
        EXPECT_EQ(sprite.LoadFromFile("t.spr"), 0) << n;
    }
    EXPECT_NE(LogText().find("Error : Corrupt data in Sprite::LoadFromFile:t.spr "), std::string::npos);
    // Pictures acquired before a cut failed are released when each sprite goes out of scope,
    // leaving no entries.
    EXPECT_EQ(cache.Count(), 0u);

    // A count far beyond what the remaining bytes could hold is refused before anything is made.
    std::vector<uint8_t> b;
    PutText(b, "QUORVEX_SPRITECOLLECTION");
    Put32(b, 1);
    // A sprite count of 0x7FFFFFFF followed by a single zero word; the loader must reject it
    // rather than try to build that many entries.
    Put32(b, 0x7FFFFFFF);
    Put32(b, 0);
    ASSERT_TRUE(WriteBytes("h.gan", b));
    SpriteCollection collection(&cache);
    EXPECT_EQ(collection.LoadFromFile("h.gan"), 0);
    EXPECT_EQ(collection.Count(), 0u);
    EXPECT_NE(LogText().find("Error : Corrupt data in SpriteCollection::LoadFromFile:h.gan "), std::string::npos);
}

TEST_F(SpriteFileTest, NegativeStringLengthIsAnEmptyString) {
    std::vector<uint8_t> b;
    PutText(b, "QUORVEX_SPRITE");
    Put32(b, 1);
    // A length read as -1 yields an empty name and consumes no bytes, so the next word is taken as
    // the action count.
    Put32(b, 0xFFFFFFFF); // name length -1: empty, no bytes
    Put32(b, 1);          // one action
    Put32(b, 0);          // empty name
    Put32(b, 0);          // no layers
    ASSERT_TRUE(WriteBytes("n.spr", b));
    Sprite sprite(&cache);
    ASSERT_EQ(sprite.LoadFromFile("n.spr"), 1);
    EXPECT_EQ(sprite.GetName(), "");
    EXPECT_NE(sprite.FindAction(""), nullptr);
}

// The second load drops the first file's sprites and releases their pictures; "ONLY" has none, so
// the cache ends empty while staying attached.
TEST_F(SpriteFileTest, LoadingReplacesContentsAndKeepsTheCache) {
    ASSERT_EQ(WriteCollectionFile("one.gan", SampleCollection()), 1);
    CollectionDef small;
    small.AddSprite(SpriteDef("ONLY"));
    ASSERT_EQ(WriteCollectionFile("two.gan", small), 1);
    SpriteCollection collection(&cache);
    ASSERT_EQ(collection.LoadFromFile("one.gan"), 1);
    EXPECT_EQ(cache.Count(), 2u);
    ASSERT_EQ(collection.LoadFromFile("two.gan"), 1);
    EXPECT_EQ(collection.Count(), 1u);
    EXPECT_EQ(collection.GetCache(), &cache);
    EXPECT_EQ(cache.Count(), 0u);
}

TEST_F(SpriteFileTest, CacheCountsReferencesAndReportsProgressPerNewEntry) {
    std::vector<float> told;
    // The observer is called once for each new entry with a running fraction, here 1, 2 and 3 over
    // 373.
    cache.SetProgressObserver([&](float f) { told.push_back(f); });
    images["X"] = FakeImage{};
    images["Y"] = FakeImage{};
    EXPECT_EQ(cache.Acquire("X"), 1);
    EXPECT_EQ(cache.Acquire("X"), 1);
    EXPECT_EQ(cache.Acquire("Y"), 1);
    // A failed image still creates an entry and a progress report, but Acquire returns 0 for it.
    EXPECT_EQ(cache.Acquire("MISSING"), 0);
    ASSERT_EQ(told.size(), 3u); // new entries only, the failed one included
    EXPECT_FLOAT_EQ(told[0], 1.0f / 373.0f);
    EXPECT_FLOAT_EQ(told[1], 2.0f / 373.0f);
    EXPECT_FLOAT_EQ(told[2], 3.0f / 373.0f);
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.RefCount("X"), 2);
    // Release returns 1 while the entry exists; the entry goes on the last release, and a release
    // after that returns 0.
    EXPECT_EQ(cache.Release("X"), 1);
    EXPECT_NE(cache.Find("X"), nullptr);
    EXPECT_EQ(cache.Release("X"), 1);
    EXPECT_EQ(cache.Find("X"), nullptr);
    EXPECT_EQ(cache.Release("X"), 0);
    // Three loads for X, Y and MISSING: the second X only raises a count.
    EXPECT_EQ(loads.size(), 3u);
}

// A failed image keeps its entry: later references are not loaded (nor reported) again, they get
// no surface, and the entry outlives them (the failed load's own reference is the cache's).
TEST_F(SpriteFileTest, FailedPictureStaysCachedWithoutASurface) {
    // A non-null sentinel checks that Acquire overwrites the out pointer, here with nullptr, and
    // never leaves it unchanged.
    Surface* got = reinterpret_cast<Surface*>(1);
    EXPECT_EQ(cache.Acquire("MISSING", &got), 0);
    EXPECT_EQ(got, nullptr);
    got = reinterpret_cast<Surface*>(1);
    // Later acquires of the failed entry return 1 with no surface and no new load.
    EXPECT_EQ(cache.Acquire("MISSING", &got), 1);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(cache.Acquire("MISSING"), 1);
    EXPECT_EQ(loads.size(), 1u);
    // The three acquires above each count; the first one's reference is the one the cache keeps.
    EXPECT_EQ(cache.RefCount("MISSING"), 3);
    EXPECT_EQ(cache.Find("MISSING"), nullptr);
    EXPECT_EQ(cache.Release("MISSING"), 1);
    EXPECT_EQ(cache.Release("MISSING"), 1);
    // After two releases the entry remains, held by that kept reference, so a fresh acquire on the
    // next line reuses it without loading again.
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Acquire("MISSING"), 1);
    EXPECT_EQ(loads.size(), 1u);
}

} // namespace
} // namespace tb
