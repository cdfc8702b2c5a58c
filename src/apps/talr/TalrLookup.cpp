/*
 * Finds the postal index file and runs one search against it for the command line, printing each
 * match as a tab-separated line. PostalIndexPath uses the environment override when it is set, and
 * otherwise talr.idx beside the running executable. RunLookup opens that file, formats every found
 * entry and turns the outcome into an exit code.
 */
#include "TalrLookup.h"

#include <QFile>
#include <QFileInfo>

#include "postal/PostalIndex.h"

namespace quenby::talr {

QString PostalIndexPath()
{
    const QString chosen = qEnvironmentVariable("QUENBY_POSTAL_INDEX");
    if (!chosen.isEmpty())
        return chosen;
    // The /proc/self/exe link resolves to the running binary's real path. The index is therefore
    // looked up beside that file even when the program was started through another link.
    const QFileInfo exe(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    return exe.absolutePath() + QStringLiteral("/talr.idx");
}

int RunLookup(const QString& query, std::FILE* out, std::FILE* err)
{
    QString error;
    const auto index = postal::PostalIndex::open(PostalIndexPath(), &error);
    if (!index) {
        std::fprintf(err, "talr.exe: %s\n", error.toUtf8().constData());
        return 2;
    }
    const QList<qsizetype> found = index->find(query);
    QByteArray text;
    for (const qsizetype i : found) {
        const postal::PostalEntry e = index->entry(i);
        QString line = e.formattedCode() + QLatin1Char('\t') + e.address();
        if (e.isOffice())
            line += QLatin1Char('\t') + e.street + QLatin1Char(' ') + e.office;
        text += line.toUtf8() + '\n';
    }
    // Output is gathered and written with one fwrite after the loop. When nothing matched, the
    // text is empty and nothing reaches out.
    std::fwrite(text.constData(), 1, size_t(text.size()), out);
    return found.isEmpty() ? 1 : 0;
}

}  // namespace quenby::talr
