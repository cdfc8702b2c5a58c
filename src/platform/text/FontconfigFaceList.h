#pragma once

#include <QByteArray>

#include "platform/text/FaceList.h"
#include "platform/text/FaceScanCache.h"

namespace quenby {

// The Japanese families that fontconfig knows: those whose fonts cover Japanese (fontconfig's
// language coverage holds "ja") and set it in its Japanese forms, so the Chinese and Korean cuts
// of a pan-CJK family and Chinese fallback faces are left out. A family counts as vertical when
// one of its fonts has the OpenType GSUB feature 'vert' or 'vrt2', which is what Pango needs for
// upright columns.
//
// What each font file holds is kept between runs in a FaceScanCache at cachePath (none when
// empty), so only fonts added or changed since are opened.
class FontconfigFaceList : public FaceList {
public:
    explicit FontconfigFaceList(QString cachePath = FaceScanCache::defaultPath()) : m_cachePath(std::move(cachePath)) {}

    QStringList faces() const override;

    // Whether the font at fontFile (face number faceIndex of a collection) substitutes vertical
    // forms. A file that cannot be read has none.
    static bool hasVerticalForms(const QByteArray& fontFile, unsigned faceIndex);

    // Whether the font is made for Japanese: it says so (a GSUB language system for Japanese, or
    // Japanese as its only CJK code page) and its own glyphs for characters whose Chinese and
    // Korean forms differ are the ones Japanese text asks for. A file that cannot be read is not.
    static bool hasJapaneseForms(const QByteArray& fontFile, unsigned faceIndex);

private:
    QString m_cachePath;
};

}  // namespace quenby
