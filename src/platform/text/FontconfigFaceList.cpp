#include "platform/text/FontconfigFaceList.h"

#include <QHash>
#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>

#include <memory>
#include <sys/stat.h>

namespace quenby {
namespace {

using Blob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;
using Face = std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)>;

// Nothing when the file cannot be read.
Face OpenFace(const QByteArray& fontFile, unsigned faceIndex)
{
    Blob blob(hb_blob_create_from_file_or_fail(fontFile.constData()), &hb_blob_destroy);
    if (!blob)
        return Face(nullptr, &hb_face_destroy);
    return Face(hb_face_create(blob.get(), faceIndex), &hb_face_destroy);
}

bool HasVerticalForms(hb_face_t* face)
{
    // Collecting with a tag filter looks at every feature record of every script and language
    // system, so a font with hundreds of records (Noto CJK has 631) is searched completely.
    const hb_tag_t wanted[] = {HB_TAG('v', 'e', 'r', 't'), HB_TAG('v', 'r', 't', '2'), HB_TAG_NONE};
    std::unique_ptr<hb_set_t, decltype(&hb_set_destroy)> found(hb_set_create(), &hb_set_destroy);
    hb_ot_layout_collect_features(face, HB_OT_TAG_GSUB, nullptr, nullptr, wanted, found.get());
    return !hb_set_is_empty(found.get());
}

bool HasJapaneseLanguageSystem(hb_face_t* face)
{
    const hb_tag_t japanese = HB_TAG('J', 'A', 'N', ' ');
    const unsigned scripts = hb_ot_layout_table_get_script_tags(face, HB_OT_TAG_GSUB, 0, nullptr, nullptr);
    for (unsigned script = 0; script < scripts; ++script) {
        unsigned language = 0;
        if (hb_ot_layout_script_select_language(face, HB_OT_TAG_GSUB, script, 1, &japanese, &language))
            return true;
    }
    return false;
}

// The OS/2 table's code pages name Japanese (JIS) and none of the Chinese and Korean ones.
bool HasOnlyTheJapaneseCodePage(hb_face_t* face)
{
    Blob os2(hb_face_reference_table(face, HB_TAG('O', 'S', '/', '2')), &hb_blob_destroy);
    unsigned length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(hb_blob_get_data(os2.get(), &length));
    // ulCodePageRange1 lies at offset 78 from table version 1 on.
    if (length < 82)
        return false;
    const uint32_t pages = uint32_t(data[78]) << 24 | uint32_t(data[79]) << 16 | uint32_t(data[80]) << 8 | data[81];
    const uint32_t jis = 1u << 17;
    const uint32_t chineseAndKorean = (1u << 18) | (1u << 19) | (1u << 20) | (1u << 21);
    return (pages & jis) && !(pages & chineseAndKorean);
}

// Characters whose Japanese forms differ from the Chinese (直, 骨, 角), the Korean (乳, 伴, 偉,
// 偏) or the Taiwanese and Hong Kong ones (、。 sit centred there). A font whose localized
// forms for Japanese replace any of its own glyphs is not a Japanese cut.
bool OwnFormsAreJapanese(hb_face_t* face)
{
    static const char32_t probes[] = {U'直', U'骨', U'角', U'乳', U'伴', U'偉', U'偏', U'、', U'。'};
    std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> font(hb_font_create(face), &hb_font_destroy);
    std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), &hb_buffer_destroy);
    bool anyProbe = false;
    for (const char32_t probe : probes) {
        hb_codepoint_t own = 0;
        if (!hb_font_get_nominal_glyph(font.get(), probe, &own))
            continue;
        anyProbe = true;
        hb_buffer_clear_contents(buffer.get());
        const uint32_t text[] = {probe};
        hb_buffer_add_utf32(buffer.get(), text, 1, 0, 1);
        hb_buffer_set_language(buffer.get(), hb_language_from_string("ja", -1));
        hb_buffer_guess_segment_properties(buffer.get());
        hb_shape(font.get(), buffer.get(), nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
        if (count != 1 || glyphs[0].codepoint != own)
            return false;
    }
    return anyProbe;
}

bool IsJapaneseCut(hb_face_t* face)
{
    return (HasJapaneseLanguageSystem(face) || HasOnlyTheJapaneseCodePage(face)) && OwnFormsAreJapanese(face);
}

}  // namespace

bool FontconfigFaceList::hasVerticalForms(const QByteArray& fontFile, unsigned faceIndex)
{
    const Face face = OpenFace(fontFile, faceIndex);
    return face && HasVerticalForms(face.get());
}

bool FontconfigFaceList::hasJapaneseForms(const QByteArray& fontFile, unsigned faceIndex)
{
    const Face face = OpenFace(fontFile, faceIndex);
    return face && IsJapaneseCut(face.get());
}

QStringList FontconfigFaceList::faces() const
{
    // Only fonts whose characters cover Japanese, as fontconfig's language coverage says.
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja")), &FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, nullptr), &FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), &FcFontSetDestroy);
    if (!fonts)
        return {};

    // A family has several fonts (styles, files); it is Japanese, or vertical, when any of
    // them is.
    using Traits = FaceScanCache::Traits;
    QStringList order;
    QHash<QString, Traits> families;
    const FaceScanCache cached = m_cachePath.isEmpty() ? FaceScanCache() : FaceScanCache::read(m_cachePath);
    FaceScanCache seen;  // the fonts looked at now, for the next run
    bool scannedAny = false;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* family = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(family));
        auto known = families.find(name);
        if (known == families.end()) {
            order.append(name);
            known = families.insert(name, Traits{});
        }
        if (known->japanese && known->vertical)
            continue;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FaceScanCache::FontFile fontFile;
        fontFile.path = QByteArray(reinterpret_cast<const char*>(file));
        // The high bits of the index name an instance of a variable font; the face is the low 16.
        fontFile.index = unsigned(index) & 0xFFFFu;
        struct stat info {};
        if (::stat(fontFile.path.constData(), &info) != 0)
            continue;
        fontFile.size = qint64(info.st_size);
        fontFile.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        std::optional<Traits> traits = cached.find(fontFile);
        if (!traits) {
            const Face face = OpenFace(fontFile.path, fontFile.index);
            if (!face)
                continue;
            traits = Traits{IsJapaneseCut(face.get()), HasVerticalForms(face.get())};
            scannedAny = true;
        }
        seen.insert(fontFile, *traits);
        known->japanese = known->japanese || traits->japanese;
        known->vertical = known->vertical || traits->vertical;
    }
    // Written back only when it changed: a font scanned now, or one gone since.
    if (!m_cachePath.isEmpty() && (scannedAny || seen.size() != cached.size()))
        (void)seen.write(m_cachePath);

    QStringList faces;
    for (const QString& name : order) {
        const Traits traits = families.value(name);
        if (!traits.japanese)
            continue;
        faces.append(name);
        if (traits.vertical)
            faces.append(QLatin1Char('@') + name);
    }
    return faces;
}

}  // namespace quenby
