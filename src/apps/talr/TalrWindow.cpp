/*
 * Dialog that searches the postal index as the user types and hands back the chosen entry. The
 * constructor builds the widgets, registers a key-command channel under kCaption and opens the
 * index. If opening fails it disables the search box and returns before any signal is connected,
 * so searching and choosing never start. Each text change calls refresh, which rebuilds the list.
 * Enter, row activation or the key command "13_0" lead to choose, which either copies the entry or
 * writes it through TlrcFile and sends the caller window a key command.
 */
#include "TalrWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <chrono>

#include "TalrLookup.h"
#include "platform/core/Environment.h"
#include "platform/core/KeyCommandSender.h"
#include "suite/DataFolder.h"
#include "suite/TlrcFile.h"

namespace quenby::talr {
namespace {

// Each row keeps its entry's position in the index under this role in column 0. This lets choose
// fetch the entry again without parsing the row's text.
constexpr int kEntryRole = Qt::UserRole;

}  // namespace

TalrWindow::Request TalrWindow::Request::fromCommandLine(const QString& commandLine)
{
    // The split is at the first ">>>" only. "Addr>>>100-0001" gives caption "Addr" and code
    // "100-0001". A line without ">>>" becomes the trimmed caption with an empty code.
    const qsizetype mark = commandLine.indexOf(QStringLiteral(">>>"));
    if (mark < 0)
        return {commandLine.trimmed(), {}};
    return {commandLine.left(mark).trimmed(), commandLine.mid(mark + 3).trimmed()};
}

TalrWindow::TalrWindow(Request request, QWidget* parent)
    : QDialog(parent), m_request(std::move(request))
{
    setWindowTitle(kCaption);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("TextSearch"));
    m_search->setPlaceholderText(QStringLiteral("郵便番号（123-4567、１２３４５６７）または住所の一部（漢字・かな）"));
    m_results = new QTreeWidget(this);
    m_results->setObjectName(QStringLiteral("ListResults"));
    m_results->setRootIsDecorated(false);
    m_results->setUniformRowHeights(true);
    m_results->setHeaderLabels({QStringLiteral("郵便番号"), QStringLiteral("都道府県"), QStringLiteral("市区町村"), QStringLiteral("町域"),
                                QStringLiteral("事業所")});
    m_results->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LabelStatus"));
    m_status->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_results, 1);
    layout->addWidget(m_status);
    resize(720, 480);

    // The first callback handles key commands and the second raises and activates the window. The
    // channel is removed again in the destructor.
    m_channel.install(kCaption, {[this](quint32, const QString& text) { keyCommand(text); },
                                 [this] {
                                     raise();
                                     activateWindow();
                                 },
                                 // The search takes no hand-over: such a message is refused.
                                 {}});

    QString error;
    m_index = postal::PostalIndex::open(PostalIndexPath(), &error);
    if (!m_index) {
        m_status->setText(error + QStringLiteral("\n郵便番号は検索できません。"));
        m_search->setEnabled(false);
        return;
    }
    connect(m_search, &QLineEdit::textChanged, this, &TalrWindow::refresh);
    connect(m_search, &QLineEdit::returnPressed, this, &TalrWindow::chooseCurrent);
    connect(m_results, &QTreeWidget::itemActivated, this, &TalrWindow::choose);
    m_search->installEventFilter(this);
    // setText already triggers refresh through textChanged when the code is not empty. The
    // explicit call covers an empty code, where the text does not change, so the prompt still
    // shows.
    m_search->setText(m_request.code);
    refresh();
}

TalrWindow::~TalrWindow()
{
    m_channel.remove();
}

void TalrWindow::refresh()
{
    m_results->clear();
    if (!m_index)
        return;
    // It asks for one more than kMaxListed but builds at most kMaxListed rows. A 501st result is
    // only there to show the list was cut, so the status can say there are more.
    const QList<qsizetype> found = m_index->find(m_search->text(), kMaxListed + 1);
    QList<QTreeWidgetItem*> items;
    for (qsizetype n = 0; n < found.size() && n < kMaxListed; ++n) {
        const postal::PostalEntry e = m_index->entry(found[n]);
        auto* item = new QTreeWidgetItem({e.formattedCode(), e.prefecture, e.city, e.town,
                                          e.isOffice() ? QStringLiteral("［事業所］%1 %2").arg(e.office, e.street) : QString()});
        item->setData(0, kEntryRole, QVariant::fromValue(found[n]));
        items.append(item);
    }
    m_results->addTopLevelItems(items);
    // The first row is made current so that Enter chooses it at once.
    if (!items.isEmpty())
        m_results->setCurrentItem(items.first());
    if (m_search->text().trimmed().isEmpty())
        m_status->setText(QStringLiteral("郵便番号か住所の一部を入力してください"));
    else if (found.isEmpty())
        m_status->setText(QStringLiteral("該当する郵便番号はありません"));
    else if (found.size() > kMaxListed)
        m_status->setText(QStringLiteral("%1 件以上あります。続けて入力して絞り込んでください").arg(kMaxListed));
    else
        m_status->setText(QStringLiteral("%1 件").arg(found.size()));
}

void TalrWindow::keyCommand(const QString& text)
{
    // "key code_shift state", as the suite's windows send them; other keys do nothing
    const QString command = text.section(QChar(0), 0, 0);
    if (command == QStringLiteral("13_0"))
        chooseCurrent();
    else if (command == QStringLiteral("27_0"))
        reject();
}

void TalrWindow::chooseCurrent()
{
    choose(m_results->currentItem());
}

bool TalrWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Up and down in the search box move through the list, so a choice needs no mouse.
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // The key is passed to the tree, which moves its current row. Returning true keeps the
            // search box from handling Up or Down itself.
            QCoreApplication::sendEvent(m_results, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TalrWindow::choose(QTreeWidgetItem* item)
{
    // The item is null when chooseCurrent finds an empty list.
    if (!item || !m_index)
        return;
    const postal::PostalEntry e = m_index->entry(item->data(0, kEntryRole).value<qsizetype>());
    // With no caller, the entry is copied and the window stays open, so several codes can be
    // copied in turn.
    if (m_request.caption.isEmpty()) {
        QApplication::clipboard()->setText(e.formattedCode() + QLatin1Char(' ') + e.address());
        m_status->setText(QStringLiteral("「%1 %2」をコピーしました").arg(e.formattedCode(), e.address()));
        return;
    }
    const DataFolder::Result folder = DataFolder::determine(Environment::fromSystem(QCoreApplication::arguments()));
    // A failure to find the data folder stops before any file is written. Either error is shown,
    // and the window stays open.
    std::optional<Error> error = folder.error;
    if (!error)
        error = TlrcFile::write(folder.path, {e.formattedCode(), e.address()});
    if (error) {
        QMessageBox::warning(this, kCaption, error->message());
        return;
    }
    using namespace std::chrono_literals;
    // A caller that has gone away simply does not hear the answer; the file stays for it.
    KeyCommandSender::sendKeyCommand(m_request.caption, QStringLiteral("120_1"), 0, 30s);
    // The dialog closes only after the file was written and the key command sent.
    accept();
}

}  // namespace quenby::talr
