#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/Cp932.h"
#include "suite/AddressRecord.h"

// Address lists as people bring them, generated rather than committed: n addresses in each
// accepted dialect, and the record each address must become.
namespace quenby::pimbr::fixtures {

struct SampleAddress {
    QString postalCode;  // "123-4567"
    QString region, city, street, extended;
    QString family, given;
    QString company, department;
    QString honorific;  // what the Japanese list writes in its 敬称 column
};

inline SampleAddress Sample(int i)
{
    static const QStringList families = QStringLiteral("山田 佐藤 鈴木 高橋 田中 伊藤 渡辺 中村 小林 加藤").split(u' ');
    static const QStringList givens = QStringLiteral("太郎 花子 一郎 美咲 健太 由美 翔 愛").split(u' ');
    static const QStringList regions = QStringLiteral("東京都 大阪府 北海道 福岡県 愛知県").split(u' ');
    static const QStringList cities = QStringLiteral("千代田区 大阪市北区 札幌市中央区 福岡市博多区 名古屋市中村区").split(u' ');
    SampleAddress a;
    a.postalCode = QStringLiteral("%1-%2").arg(100 + i % 800, 3, 10, QLatin1Char('0')).arg(i * 37 % 10000, 4, 10, QLatin1Char('0'));
    a.region = regions.at(i % regions.size());
    a.city = cities.at(i % cities.size());
    a.street = QStringLiteral("丸の内%1-%2-%3").arg(i % 9 + 1).arg(i % 30 + 1).arg(i % 7 + 1);
    if (i % 7 == 0)
        a.extended = QStringLiteral("東和ビル, %1階").arg(i % 12 + 1);  // a comma inside a value
    else if (i % 3 == 0)
        a.extended = QStringLiteral("グランドハイツ%1号室").arg(100 + i);
    a.family = families.at(i % families.size());
    a.given = givens.at(i % givens.size());
    if (i % 4 == 0) {
        a.company = QStringLiteral("株式会社%1商事").arg(a.family);
        a.department = QStringLiteral("営業部");
    }
    a.honorific = i % 5 == 0 ? QStringLiteral("殿") : QStringLiteral("様");
    return a;
}

inline QString ThirdLine(const SampleAddress& a)
{
    return a.company.isEmpty() ? QString() : a.company + QStringLiteral("\u3000") + a.department;
}

// The record the address must become; a list without an honorific column gives "様".
inline AddressRecord Expected(const SampleAddress& a, bool withHonorific)
{
    AddressRecord record;
    record.values[0] = a.postalCode;
    record.values[1] = a.region + a.city + a.street;
    record.values[2] = a.extended;
    record.values[3] = ThirdLine(a);
    record.values[4] = a.family + QStringLiteral("\u3000") + a.given;
    if (withHonorific)
        record.honorifics[0] = a.honorific;
    return record;
}

inline QString Quoted(const QString& value)
{
    QString doubled = value;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

// A spreadsheet's list with Japanese headers saved as CSV in CP932, CR LF.
inline QByteArray JapaneseCsvCp932(int n)
{
    QString text = QStringLiteral("郵便番号,住所1,住所2,住所3,氏名,敬称\r\n");
    for (int i = 0; i < n; ++i) {
        const SampleAddress a = Sample(i);
        text += QStringList{a.postalCode, a.region + a.city + a.street, Quoted(a.extended), ThirdLine(a),
                            a.family + QStringLiteral("\u3000") + a.given, a.honorific}
                    .join(u',')
                + QStringLiteral("\r\n");
    }
    return EncodeCp932(text, Unmappable::Question);
}

// A web mail's contact export (its newer form) in UTF-8 with a byte order mark: a formatted
// address over two lines inside quotes, a second address block that must be left alone.
inline QByteArray WebMailCsvUtf8Bom(int n)
{
    QString text = QStringLiteral(
        "First Name,Middle Name,Last Name,Phonetic First Name,Phonetic Last Name,Nickname,File As,"
        "E-mail 1 - Label,E-mail 1 - Value,Organization Name,Organization Title,Organization Department,"
        "Address 1 - Label,Address 1 - Formatted,Address 1 - Street,Address 1 - City,Address 1 - PO Box,"
        "Address 1 - Region,Address 1 - Postal Code,Address 1 - Country,Address 1 - Extended Address,"
        "Address 2 - Label,Address 2 - Street,Address 2 - City,Address 2 - Region,Address 2 - Postal Code\n");
    for (int i = 0; i < n; ++i) {
        const SampleAddress a = Sample(i);
        const QString formatted = QStringLiteral("〒%1 %2%3%4\n%5").arg(a.postalCode, a.region, a.city, a.street, a.extended);
        text += QStringList{a.given, QString(), a.family, QString(), QString(), QString(), QString(),
                            QStringLiteral("* Home"), QStringLiteral("user%1@example.com").arg(i), a.company, QString(),
                            a.department, QStringLiteral("Home"), Quoted(formatted), a.street, a.city, QString(),
                            a.region, a.postalCode, QStringLiteral("日本"), Quoted(a.extended), QStringLiteral("Work"),
                            QStringLiteral("別館1-1"), QStringLiteral("横浜市"), QStringLiteral("神奈川県"),
                            QStringLiteral("220-0001")}
                    .join(u',')
                + u'\n';
    }
    return "\xEF\xBB\xBF" + text.toUtf8();
}

inline QString VCardEscaped(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u',', QStringLiteral("\\,")).replace(u';', QStringLiteral("\\;"));
    return escaped;
}

// A phone's export of vCard 3.0 cards, CR LF, the address line folded, a work address after the
// home one, the full name in the given-first order phones write.
inline QByteArray VCardFile(int n)
{
    QString text;
    for (int i = 0; i < n; ++i) {
        const SampleAddress a = Sample(i);
        QString adr = QStringLiteral("ADR;TYPE=HOME:;%1;%2;%3;%4;%5;日本")
                          .arg(VCardEscaped(a.extended), VCardEscaped(a.street), a.city, a.region, a.postalCode);
        adr.insert(20, QStringLiteral("\r\n "));  // folded inside the value
        text += QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:%1;%2;;;\r\nFN:%2 %1\r\n").arg(a.family, a.given);
        text += adr + QStringLiteral("\r\n");
        text += QStringLiteral("item2.ADR;TYPE=WORK:;;別館1-1;横浜市;神奈川県;220-0001;日本\r\n");
        if (!a.company.isEmpty())
            text += QStringLiteral("ORG:%1;%2\r\n").arg(a.company, a.department);
        text += QStringLiteral("TEL;TYPE=CELL:090-0000-%1\r\nEND:VCARD\r\n").arg(i, 4, 10, QLatin1Char('0'));
    }
    return text.toUtf8();
}

}  // namespace quenby::pimbr::fixtures
