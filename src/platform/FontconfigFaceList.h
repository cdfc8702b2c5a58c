#pragma once

#include <QByteArray>

#include "platform/FaceList.h"

namespace quenby {

// The families that fontconfig knows. A family counts as vertical when one of its fonts has
// the OpenType GSUB feature 'vert' or 'vrt2', which is what Pango needs for upright columns.
class FontconfigFaceList : public FaceList {
public:
    QStringList faces() const override;

    // Whether the font at fontFile (face number faceIndex of a collection) substitutes vertical
    // forms. A file that cannot be read has none.
    static bool hasVerticalForms(const QByteArray& fontFile, unsigned faceIndex);
};

}  // namespace quenby
