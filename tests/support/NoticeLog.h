#pragma once

#include <QList>
#include <QObject>

#include "document/AddressDocument.h"

namespace quenby::test {

// Every notice a document sends, in order, each with what it named.
class NoticeLog {
public:
    explicit NoticeLog(AddressDocument& document)
    {
        QObject::connect(&document, &AddressDocument::changed, &m_receiver,
                         [this](AddressDocument::Changes what) { m_notices.append(what); });
    }

    qsizetype count() const { return m_notices.size(); }
    // How many notices named any of the changes given.
    int naming(AddressDocument::Changes what) const
    {
        int n = 0;
        for (const AddressDocument::Changes notice : m_notices)
            n += (notice & what) ? 1 : 0;
        return n;
    }
    // The flags of what, among all the notices named.
    AddressDocument::Changes named(AddressDocument::Changes what) const
    {
        AddressDocument::Changes all;
        for (const AddressDocument::Changes notice : m_notices)
            all |= notice & what;
        return all;
    }
    void clear() { m_notices.clear(); }

private:
    QObject m_receiver;
    QList<AddressDocument::Changes> m_notices;
};

}  // namespace quenby::test
