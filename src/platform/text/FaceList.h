#pragma once

#include <QStringList>

namespace quenby {

// The screen faces, in the order in which the system lists them. A face that can set vertical
// columns (its font has vertical glyph forms) is listed twice: once as "Name" and once as
// "@Name", the name under which vertical text asks for it.
class FaceList {
public:
    virtual ~FaceList() = default;
    virtual QStringList faces() const = 0;
};

}  // namespace quenby
