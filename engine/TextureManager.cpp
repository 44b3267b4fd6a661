// Texture records, the texture pack and group loading. Records that name the
// same file share one texture: the first record of the file creates it, later
// ones take the same pointer, and only the first releases it.
#include "engine/TextureManager.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/DdsImage.h"
#include "engine/Files.h"
#include "engine/ImageDecode.h"

namespace {

constexpr const char* kPackError = "Error loading texture pack.";
constexpr const char* kTextureError = "Error loading texture.";

// The group that holds the pages of the three fonts in use, and their records
// (main, kid, HUD): loading the group without bringing every one of these
// pages is fatal, as every text would otherwise draw without its glyphs.
constexpr const char* kFontGroup = "FONTS";
// The same three ids stand as pageRecord in kFontSlotFiles of engine/TextRenderer.h, so a change
// to one list has to be made in the other.
constexpr int32_t kFontSlotPageIds[3] = {2000, 2100, 2200};

// One set of hooks for the whole program. Each hook is tested before it is called, so without a
// device a texture simply keeps its file bytes and its size.
TextureDeviceHooks gDeviceHooks;

// A null source becomes an empty name, and a source of 128 characters or more is cut to 127. A cut
// name no longer equals the full one in the strcmp lookups that tie records to pack entries.
void CopyName(char (&dst)[128], const char* src) {
    std::snprintf(dst, sizeof dst, "%s", src ? src : "");
}

// Width and height from a DDS header, which the font pages keep as stored.
void ReadDdsSize(const std::vector<uint8_t>& bytes, int32_t& width, int32_t& height) {
    // Puts the little-endian value together byte by byte, so neither the host's byte order nor the
    // alignment of the buffer matters.
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
               static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    };
    // 20 bytes is the least that holds both fields, as the width takes bytes 16 to 19. With
    // shorter data or another signature, width and height keep the values they came with.
    if (bytes.size() >= 20 && std::memcmp(bytes.data(), "DDS ", 4) == 0) {
        // Clearing the top bit keeps the result from turning negative in the signed field.
        height = static_cast<int32_t>(u32(12) & 0x7fffffff);
        width = static_cast<int32_t>(u32(16) & 0x7fffffff);
    }
}

// Splits the index into tokens; a token longer than limit is refused rather than
// being cut into two.
class IndexTokens {
public:
    // Keeps only the pointer, so the text must outlive this object. It needs no terminating zero,
    // since size bounds each read.
    IndexTokens(const char* text, size_t size) : text(text), size(size) {}
    // Returns false only when nothing but white space is left, and then leaves token as it was.
    // There is no quoting: a file name with a space in it would come out as two tokens.
    bool Next(std::string& token) {
        while (pos < size && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        if (pos >= size) return false;
        const size_t start = pos;
        while (pos < size && !std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        token.assign(text + start, pos - start);
        return true;
    }

private:
    const char* text;
    size_t size;
    size_t pos = 0;
};

// Takes plain digits only, so a sign makes it fail. Ten digits cannot overflow the 64-bit value,
// which leaves the range to the last line: "2147483648" passes the loop and is refused there.
// After a failure value may already have been changed.
bool ParseCount(const std::string& token, int64_t& value) {
    if (token.empty() || token.size() > 10) return false;
    value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= INT32_MAX;
}

}  // namespace

// Replaces the hooks as a whole. Textures that exist already are not passed to the new create
// hook, but their release will go through the new release hook.
void SetTextureDeviceHooks(const TextureDeviceHooks& hooks) {
    gDeviceHooks = hooks;
}

// Pixels that are already there count as success, so calling this again costs nothing. The file
// bytes stay in the texture after decoding.
bool DecodeTexturePixels(LoadedTexture& texture) {
    if (!texture.pixels.empty()) return true;
    if (texture.keepFormat) {
        // The font pages: uncompressed 32-bit DDS, which the device takes as RGBA.
        std::string error;
        if (!DecodeDds(texture.fileBytes.data(), texture.fileBytes.size(), texture.width, texture.height,
                       texture.pixels, error)) {
            std::fprintf(stderr, "texture %s cannot be decoded: %s\n", texture.file.c_str(), error.c_str());
            return false;
        }
        return true;
    }
    // Decoding goes into a local image first, so a failure leaves the texture's size and pixels
    // untouched.
    DecodedImage image;
    std::string error;
    if (!DecodeImage(texture.fileBytes.data(), texture.fileBytes.size(), image, error)) {
        std::fprintf(stderr, "texture %s cannot be decoded: %s\n", texture.file.c_str(), error.c_str());
        return false;
    }
    texture.width = image.width;
    texture.height = image.height;
    texture.pixels = std::move(image.pixels);
    return true;
}
const TextureDeviceHooks& GetTextureDeviceHooks() {
    return gDeviceHooks;
}

TextureManager::TextureManager() = default;

// The pack can go first because every texture holds its own copy of its file bytes. ReleaseAll
// still calls the release hook, which must therefore be usable when the manager is destroyed.
TextureManager::~TextureManager() {
    packEntries.clear();
    packData.clear();
    ReleaseAll();
}

// Returns the index of the new record, not its id, or -1 when it was dropped. Ids are not checked
// for duplicates; FindById then returns the earlier record.
int TextureManager::Register(int id, const char* file, const char* normalFile, int textureWidth,
                             int textureHeight, int cellWidth, int cellHeight) {
    // The table and the data must stay within the records; a registration past
    // them is dropped instead of writing beyond the array.
    if (recordCount >= kTextureRecordCapacity) {
        std::fprintf(stderr, "texture record %d dropped: all %d records are taken\n", id,
                     kTextureRecordCapacity);
        return -1;
    }
    TextureRecord& record = records[recordCount];
    record = TextureRecord{};
    record.id = id;
    CopyName(record.file, file);
    CopyName(record.normalFile, normalFile && normalFile[0] ? normalFile : kNoNormalMap);
    record.textureWidth = textureWidth;
    record.textureHeight = textureHeight;
    record.cellWidth = cellWidth;
    record.cellHeight = cellHeight;
    return recordCount++;
}

// The order counts: lookups by id or file return the first match, so a base registration wins over
// a font page or an extra skin with the same id.
void TextureManager::RegisterAll() {
    for (const TextureRegistration& r : BaseTextureRegistrations())
        Register(r.id, r.file, r.normalFile, r.textureWidth, r.textureHeight, r.cellWidth, r.cellHeight);
    RegisterFontPages();
    for (const TextureRegistration& r : ExtraSkinRegistrations())
        Register(r.id, r.file, r.normalFile, r.textureWidth, r.textureHeight, r.cellWidth, r.cellHeight);
}

void TextureManager::RegisterFontPages() {
    for (const TextureRegistration& r : FontPageRegistrations())
        Register(r.id, r.file, r.normalFile, r.textureWidth, r.textureHeight, r.cellWidth, r.cellHeight);
}

void TextureManager::InitSkinIds() {
    // The skins sit in two runs of record ids: characters 0 to 11 have 50 to 61, and from
    // character 12 on they continue at 1062, so character 13 has 1063.
    for (int c = 0; c < kCharacterCount; ++c) skinIds[c] = c < 12 ? 50 + c : 1062 + (c - 12);
}

TextureRecord* TextureManager::FindById(int id) {
    for (TextureRecord& record : records)
        if (record.id == id) return &record;
    return nullptr;
}

TextureRecord* TextureManager::FindByFile(const char* name) {
    for (int i = 0; i < recordCount; ++i)
        if (std::strcmp(records[i].file, name) == 0) return &records[i];
    return nullptr;
}

// The index is a run of tokens: "!group" and a name, or a file name, an offset and a size. With a
// pack of 150 bytes, "!group A a.png 0 100 b.png 100 50" gives two entries of group A. Entries
// before the first "!group" get an empty group. On failure, entries keeps what was read up to the
// error.
bool TextureManager::ParsePackIndex(const char* text, size_t size, size_t packSize,
                                    std::vector<PackEntry>& entries, std::string& error) {
    entries.clear();
    IndexTokens tokens(text, size);
    std::string group;
    std::string token;
    while (tokens.Next(token)) {
        if (token == "!group") {
            if (!tokens.Next(group)) {
                error = "the index ends after \"!group\"";
                return false;
            }
            // Equality is refused too, as the array also needs room for the terminating zero; the
            // snprintf below therefore never cuts a name that gets past these checks.
            if (group.size() >= kPackGroupCapacity) {
                error = "group name \"" + group + "\" is longer than " +
                        std::to_string(kPackGroupCapacity - 1) + " characters";
                return false;
            }
            // The group stays in force for all following entries until the next "!group".
            continue;
        }
        const std::string name = token;
        const std::string where = "entry " + std::to_string(entries.size() + 1) + " \"" + name + "\"";
        if (name.size() >= kPackNameCapacity) {
            error =
                where + ": the name is longer than " + std::to_string(kPackNameCapacity - 1) + " characters";
            return false;
        }
        std::string offsetToken, sizeToken;
        int64_t offset = 0, length = 0;
        if (!tokens.Next(offsetToken) || !tokens.Next(sizeToken) || !ParseCount(offsetToken, offset) ||
            !ParseCount(sizeToken, length)) {
            error = where + ": offset and size are not two numbers";
            return false;
        }
        // Both values are at most INT32_MAX, so the 64-bit sum cannot overflow. An entry may end
        // exactly at the end of the pack: offset 100 and size 50 fit a pack of 150 bytes.
        if (static_cast<uint64_t>(offset) + static_cast<uint64_t>(length) > packSize) {
            error = where + ": offset " + std::to_string(offset) + " and size " + std::to_string(length) +
                    " run past the end of the pack (" + std::to_string(packSize) + " bytes)";
            return false;
        }
        if (entries.size() >= static_cast<size_t>(kPackEntryCapacity)) {
            error = "the index has more than " + std::to_string(kPackEntryCapacity) + " entries";
            return false;
        }
        PackEntry entry;
        std::snprintf(entry.file, sizeof entry.file, "%s", name.c_str());
        std::snprintf(entry.group, sizeof entry.group, "%s", group.c_str());
        entry.offset = static_cast<int32_t>(offset);
        entry.size = static_cast<int32_t>(length);
        entries.push_back(entry);
    }
    return true;
}

void TextureManager::LoadPack() {
    const std::string path = dataFolder + "/Textures/alltex.wad";
    // Only a first read also reads the index. A later call replaces the pack's bytes and keeps
    // packEntries as they are.
    const bool firstRead = packSize == 0;
    std::vector<uint8_t> data;
    size_t size = 0;
    // Offsets and sizes are stored as int32_t, here and in the entries, which limits the pack to
    // INT32_MAX bytes.
    if (::LoadFile(path, data, &size) < 0 || size > static_cast<size_t>(INT32_MAX)) FatalError(kPackError);
    packData = std::move(data);
    packSize = static_cast<int32_t>(size);
    packLoaded = 1;
    if (!firstRead) return;

    std::vector<uint8_t> index;
    if (::LoadFile(path + ".wix", index) < 0) return;  // no index: every file comes from Data/Textures/
    std::string error;
    // Parsed into a local list, so a half-read index never reaches packEntries.
    std::vector<PackEntry> entries;
    if (!ParsePackIndex(reinterpret_cast<const char*>(index.data()), index.size(), packData.size(), entries,
                        error)) {
        std::fprintf(stderr, "%s.wix: %s\n", path.c_str(), error.c_str());
        FatalError(kPackError);
    }
    packEntries = std::move(entries);
}

// The match is exact, including case, and the first of several equal names wins. The pointer leads
// into packEntries and is good only until that list is replaced or cleared.
const PackEntry* TextureManager::FindPackEntry(const char* name) const {
    for (const PackEntry& entry : packEntries)
        if (std::strcmp(entry.file, name) == 0) return &entry;
    return nullptr;
}

// The caller owns the result and gives it back through ReleaseTexture. A file in the pack is
// preferred to a loose one; null means that the image header could not be read.
LoadedTexture* TextureManager::LoadTexture(const char* name, bool keepFormat) {
    std::vector<uint8_t> fileData;
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    if (const PackEntry* entry = FindPackEntry(name)) {
        // The index was checked against the pack when it was read.
        bytes = packData.data() + entry->offset;
        size = static_cast<size_t>(entry->size);
    } else {
        if (::LoadFile(dataFolder + "/Textures/" + name, fileData, &size) < 0) FatalError(kTextureError);
        bytes = fileData.data();
    }
    const size_t length = std::strlen(name);
    // Looks at the first letter of a three-letter extension: "tiles.dds" has 9 characters and
    // name[6] is 'd', while "tiles.png" has 'p' there.
    const bool isDds = length >= 3 && name[length - 3] == 'd';
    auto* texture = new LoadedTexture;
    texture->file = name;
    // A copy, because the bytes belong either to the pack, which can be replaced, or to fileData,
    // which ends with this call.
    texture->fileBytes.assign(bytes, bytes + size);
    if (keepFormat || isDds) {
        texture->keepFormat = true;
        ReadDdsSize(texture->fileBytes, texture->width, texture->height);
    } else {
        // Only the header is read here; the pixels are decoded when the device
        // texture is made, so that loading a group stays cheap.
        std::string error;
        if (!ReadImageSize(bytes, size, texture->width, texture->height, error)) {
            std::fprintf(stderr, "texture %s cannot be decoded: %s\n", name, error.c_str());
            delete texture;
            return nullptr;
        }
    }
    ++texturesCreated;
    if (gDeviceHooks.create) {
        // The device texture is made from pixels: decode them now that a device
        // wants them.
        DecodeTexturePixels(*texture);
        gDeviceHooks.create(*texture);
    }
    return texture;
}

// Accepts null. The hook runs before the delete because it still needs the object; clearing the
// pointers that lead to the texture is left to the caller.
void TextureManager::ReleaseTexture(LoadedTexture* texture) {
    if (!texture) return;
    if (gDeviceHooks.release) gDeviceHooks.release(*texture);
    delete texture;
}

// Fills only empty places, both among the records' textures and among their normal maps, so a
// repeated call for a file that is already loaded changes nothing.
void TextureManager::LoadFile(const char* name) {
    if (!packLoaded) LoadPack();
    for (int i = 0; i < recordCount; ++i) {
        TextureRecord& record = records[i];
        if (!record.texture && std::strcmp(record.file, name) == 0) {
            LoadedTexture* texture = nullptr;
            // The tile sheet is also kept in its own member, by which ReleaseAll recognises it
            // among the records and releases it just once.
            if (std::strcmp(name, kTileSheetFile) == 0) {
                if (!tileSheet) tileSheet = LoadTexture(name, false);
                texture = tileSheet;
            } else {
                // Ids from 2000 up, the font pages among them, keep their stored format. The first
                // record that names the file decides this for all that share it.
                texture = LoadTexture(name, record.id >= 2000);
            }
            record.texture = texture;
            record.loaded = 1;
            for (int j = i + 1; j < recordCount; ++j) {
                if (!records[j].texture && std::strcmp(records[j].file, name) == 0) {
                    records[j].texture = texture;
                    records[j].loaded = 1;
                }
            }
        }
        // Tested separately, as one record may name the file as its texture and another as its
        // normal map. Loading normals does not set the loaded flag.
        if (!record.normalTexture && std::strcmp(record.normalFile, name) == 0) {
            LoadedTexture* normals = nullptr;
            if (std::strcmp(name, kTileNormalsFile) == 0) {
                if (!tileNormals) tileNormals = LoadTexture(name, false);
                normals = tileNormals;
            } else {
                normals = LoadTexture(name, false);
            }
            record.normalTexture = normals;
            for (int j = i + 1; j < recordCount; ++j)
                if (!records[j].normalTexture && std::strcmp(records[j].normalFile, name) == 0)
                    records[j].normalTexture = normals;
        }
    }
}

void TextureManager::UnloadFile(const char* name) {
    // Cleared before the records are walked: the object itself is released through the first
    // record holding it, and a pointer left here would lead ReleaseAll to release it again.
    if (std::strcmp(name, kTileSheetFile) == 0) tileSheet = nullptr;
    if (std::strcmp(name, kTileNormalsFile) == 0) tileNormals = nullptr;
    bool released = false;
    bool normalsReleased = false;
    for (int i = 0; i < recordCount; ++i) {
        TextureRecord& record = records[i];
        if (std::strcmp(record.file, name) == 0 && record.texture) {
            if (!released) ReleaseTexture(record.texture);
            released = true;
            record.texture = nullptr;
            // With the flag cleared, ReloadAfterReset will not bring the file back. ReleaseAll, by
            // contrast, leaves the flag set.
            record.loaded = 0;
        }
        if (std::strcmp(record.normalFile, name) == 0 && record.normalTexture) {
            if (!normalsReleased) ReleaseTexture(record.normalTexture);
            normalsReleased = true;
            record.normalTexture = nullptr;
        }
    }
}

// Goes by the index alone, so LoadPack must have run before; with no entries, nothing is loaded.
void TextureManager::LoadGroup(const char* group) {
    for (size_t i = 0; i < packEntries.size(); ++i) {
        if (std::strcmp(packEntries[i].group, group) != 0) continue;
        // Copy the name: a fatal error path must not see a moved index.
        char file[kPackNameCapacity];
        std::memcpy(file, packEntries[i].file, sizeof file);
        LoadFile(file);
        // Counts positions in the whole index rather than files of the group: a group at positions
        // 4 to 6 reports progress once, at 6.
        if (groupProgress && i % 3 == 0) groupProgress();
    }
    if (std::strcmp(group, kFontGroup) == 0) {
        for (int id : kFontSlotPageIds) {
            const TextureRecord* page = FindById(id);
            if (!page || !page->texture) {
                std::fprintf(stderr, "font page %s is not in the texture group %s\n", page ? page->file : "?",
                             kFontGroup);
                FatalError(kTextureError);
            }
        }
    }
}

void TextureManager::UnloadGroup(const char* group) {
    for (const PackEntry& entry : packEntries)
        if (std::strcmp(entry.group, group) == 0) UnloadFile(entry.file);
}

// Only loads, and skins already present cost nothing. InitSkinIds must have filled skinIds first.
void TextureManager::LoadLevelTextures(std::span<const int> slotCharacters, bool toEnding, int levelNumber) {
    auto loadSkin = [&](int character) {
        if (character < 0 || character >= kCharacterCount) return;
        if (const TextureRecord* record = FindById(skinIds[character])) LoadFile(record->file);
    };
    for (int character : slotCharacters) loadSkin(character);
    if (coffinCharacter != -1) loadSkin(coffinCharacter);
    // The ending needs one more character: level 18 loads character 4 (record 54), level 5 loads
    // character 7 (record 57).
    if (toEnding) loadSkin(levelNumber >= 17 && levelNumber <= 20 ? 4 : 7);
}

void TextureManager::SyncPlayerSkins(const int (&choices)[kPlayerSlots]) {
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        if (choices[slot] == playerSkins[slot]) continue;
        const int old = playerSkins[slot];
        // Must be stored before SwapSkin, which searches playerSkins for others still using the
        // old character; otherwise this slot would itself hold the old skin in memory.
        playerSkins[slot] = choices[slot];
        SwapSkin(choices[slot], old);
    }
}

// A character out of range is skipped on either side, so an empty slot can be filled or emptied.
// If two slots trade 3 and 5, the first step unloads 3 and the second loads it again, while 5
// stays because the first slot now has it.
void TextureManager::SwapSkin(int newCharacter, int oldCharacter) {
    if (newCharacter >= 0 && newCharacter < kCharacterCount)
        if (const TextureRecord* record = FindById(skinIds[newCharacter])) LoadFile(record->file);
    if (oldCharacter < 0 || oldCharacter >= kCharacterCount || oldCharacter == newCharacter) return;
    for (int chosen : playerSkins)
        if (chosen == oldCharacter) return;
    if (const TextureRecord* record = FindById(skinIds[oldCharacter])) {
        char file[128];
        std::memcpy(file, record->file, sizeof file);
        UnloadFile(file);
    }
}

// Leaves the pack and the loaded flags alone, since ReloadAfterReset works from them. The records'
// pointers are cleared only after the loop, because comparing them is how shared textures are
// found.
void TextureManager::ReleaseAll() {
    ++releases;
    for (int i = 0; i < recordCount; ++i) {
        TextureRecord& record = records[i];
        // The tile sets hold the shared atlas, released once below; a texture
        // is skipped by what it is rather than by the record's id, so nothing
        // else registered under a tile-set id can leak.
        if (record.texture && !record.shared && record.texture != tileSheet) ReleaseTexture(record.texture);
        // Normal maps are released by the last record holding them, unlike textures: if records 1
        // and 4 share one, record 1 passes it over and record 4 releases it.
        if (record.normalTexture && record.normalTexture != tileNormals) {
            bool heldLater = false;
            for (int j = i + 1; j < recordCount && !heldLater; ++j)
                heldLater = records[j].normalTexture == record.normalTexture;
            if (!heldLater) ReleaseTexture(record.normalTexture);
        }
        if (record.texture)
            for (int j = i + 1; j < recordCount; ++j)
                if (records[j].texture == record.texture) records[j].shared = 1;
    }
    for (TextureRecord& record : records) {
        record.texture = nullptr;
        record.normalTexture = nullptr;
        record.shared = 0;
    }
    for (LoadedTexture** texture : {&tileSheet, &tileNormals, &shineTexture, &iceTexture}) {
        ReleaseTexture(*texture);
        *texture = nullptr;
    }
}

// ReleaseAll has to come first: the ice and shine pointers are overwritten here, and LoadFile
// fills only places that are empty.
void TextureManager::ReloadAfterReset() {
    ++reloads;
    // Everything below reads from the pack, as a file load would.
    if (!packLoaded) LoadPack();
    iceTexture = LoadTexture(kIceTextureFile, false);
    shineTexture = LoadTexture(kShineTextureFile, false);
    // These two records are loaded whether or not their loaded flag is set.
    for (int id : {266, 451}) {
        if (TextureRecord* record = FindById(id)) {
            if (!record->texture) record->texture = LoadTexture(record->file, false);
        }
    }
    for (int i = 0; i < recordCount; ++i) {
        TextureRecord& record = records[i];
        // The flag survived ReleaseAll and tells which files were in use. For a file shared by
        // several records the first pass loads it for all of them, and the later passes find
        // nothing to do.
        if (!record.loaded || record.file[0] == '\0') continue;
        char file[128], normal[128];
        std::memcpy(file, record.file, sizeof file);
        std::memcpy(normal, record.normalFile, sizeof normal);
        LoadFile(file);
        if (normal[0]) LoadFile(normal);
    }
}
