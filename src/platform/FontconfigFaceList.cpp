#include "platform/FontconfigFaceList.h"

#include <QHash>
#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>

#include <memory>

namespace quenby {

bool FontconfigFaceList::hasVerticalForms(const QByteArray& fontFile, unsigned faceIndex)
{
    std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob(
        hb_blob_create_from_file_or_fail(fontFile.constData()), &hb_blob_destroy);
    if (!blob)
        return false;
    std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> face(hb_face_create(blob.get(), faceIndex),
                                                                &hb_face_destroy);
    // Collecting with a tag filter looks at every feature record of every script and language
    // system, so a font with hundreds of records (Noto CJK has 631) is searched completely.
    const hb_tag_t wanted[] = {HB_TAG('v', 'e', 'r', 't'), HB_TAG('v', 'r', 't', '2'), HB_TAG_NONE};
    std::unique_ptr<hb_set_t, decltype(&hb_set_destroy)> found(hb_set_create(), &hb_set_destroy);
    hb_ot_layout_collect_features(face.get(), HB_OT_TAG_GSUB, nullptr, nullptr, wanted, found.get());
    return !hb_set_is_empty(found.get());
}

QStringList FontconfigFaceList::faces() const
{
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), &FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, nullptr), &FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), &FcFontSetDestroy);
    if (!fonts)
        return {};

    // A family has several fonts (styles, files); it is vertical when any of them is.
    QStringList order;
    QHash<QString, bool> vertical;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* family = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(family));
        auto known = vertical.find(name);
        if (known == vertical.end()) {
            order.append(name);
            known = vertical.insert(name, false);
        }
        if (known.value())
            continue;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // The high bits of the index name an instance of a variable font; the face is the low 16.
        known.value() = hasVerticalForms(QByteArray(reinterpret_cast<const char*>(file)), unsigned(index) & 0xFFFFu);
    }

    QStringList faces;
    for (const QString& name : order) {
        faces.append(name);
        if (vertical.value(name))
            faces.append(QLatin1Char('@') + name);
    }
    return faces;
}

}  // namespace quenby
