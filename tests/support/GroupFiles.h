#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "suite/AddressRecord.h"
#include "suite/HandOverFile.h"
#include "suite/SuiteNames.h"

namespace quenby::test {

// What the address book leaves for a hand-over, in a data folder and a suite root of a test:
// the version marker, "pimb5.sys", the group's entry files under "Pimb_Data/Gro<n>" and the
// order list.
class GroupFiles {
public:
    GroupFiles(QString dataFolder, QString suiteRoot, QString group = QStringLiteral("7"))
        : m_dataFolder(std::move(dataFolder)), m_suiteRoot(std::move(suiteRoot)), m_group(std::move(group))
    {
    }

    QString groupFolder() const { return HandOverFile::groupFolder(m_suiteRoot, m_group); }
    QString entryPath(const QString& fileName) const { return groupFolder() + QLatin1Char('/') + fileName; }

    static AddressRecord record(const QString& name, const QString& postalCode = QStringLiteral("1000001"))
    {
        AddressRecord r;
        r.values[0] = postalCode;
        r.values[1] = QStringLiteral("東京都千代田区千代田1-1");
        r.values[4] = name;
        return r;
    }

    void writeMarker() const
    {
        ASSERT_TRUE(QDir().mkpath(m_dataFolder));
        QFile marker(m_dataFolder + QLatin1Char('/') + SuiteNames::versionMarker());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    void handOver(HandOverFile::BatchSource source, const QString& name = QStringLiteral("手渡し")) const
    {
        ASSERT_TRUE(QDir().mkpath(m_dataFolder));
        ASSERT_FALSE(HandOverFile::write(m_dataFolder + QLatin1Char('/') + HandOverFile::kFileName,
                                         {source, m_group, record(name)}));
    }
    void makeGroupFolder() const { ASSERT_TRUE(QDir().mkpath(groupFolder())); }
    void addEntry(const QString& fileName, const QString& name) const
    {
        makeGroupFolder();
        ASSERT_FALSE(record(name).writeFile(entryPath(fileName)));
    }
    void writeOrderList(const QStringList& names) const
    {
        ASSERT_TRUE(QDir().mkpath(m_dataFolder));
        ASSERT_FALSE(OrderList::write(m_dataFolder + QLatin1Char('/') + OrderList::kFileName, names));
    }

    // The marker, a group in folder order and its entries "■1" ... named by names.
    void groupOf(const QStringList& names) const
    {
        writeMarker();
        handOver(HandOverFile::BatchSource::GroupInFolderOrder);
        for (qsizetype k = 0; k < names.size(); ++k)
            addEntry(QStringLiteral("■%1").arg(k + 1), names[k]);
    }

    // The marker, a group in list order without an order list, and its entries "■a", "■b" ...
    // named by names.
    void listGroupOf(const QStringList& names) const
    {
        writeMarker();
        handOver(HandOverFile::BatchSource::GroupInListOrder);
        for (qsizetype k = 0; k < names.size(); ++k)
            addEntry(QStringLiteral("■") + QChar(char16_t(u'a' + k)), names[k]);
    }

private:
    QString m_dataFolder;
    QString m_suiteRoot;
    QString m_group;
};

// Five addressees whose names tell their pages apart.
inline const QStringList kFiveNames{QStringLiteral("青木一郎"), QStringLiteral("井上二郎"), QStringLiteral("上田三郎"),
                                    QStringLiteral("江藤四郎"), QStringLiteral("大野五郎")};

}  // namespace quenby::test
