#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "print/PrinterDocument.h"

namespace quenby::test {

// Finishes the document into a file of the folder named after the stem and gives its path.
inline QString FinishInto(PrinterDocument& document, const QTemporaryDir& dir, const QString& stem)
{
    EXPECT_EQ(document.finish(), std::nullopt);
    const QString path = dir.filePath(stem + QStringLiteral(".pdf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document.pdf().readAll());
    return path;
}

}  // namespace quenby::test
