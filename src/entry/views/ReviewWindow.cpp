/*
 * A non-modal dialog that lists the ReturnReview findings for the current return as of the clock's
 * date. The review runs again on every show and on "Review Again". m_findings keeps the same order
 * as the list rows, so a row index leads straight to its finding, and "Go to" or activating a row
 * emits that finding's place.
 */
#include "entry/views/ReviewWindow.h"

#include "model/ClientReturn.h"
#include "model/Clock.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QIcon severityIcon(const QStyle* style, ReturnReview::Severity severity)
{
    switch (severity) {
    case ReturnReview::Severity::Error: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case ReturnReview::Severity::Warning: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case ReturnReview::Severity::Reminder: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    }
    // A severity outside the enum gets no icon.
    return {};
}

QString capitalised(const QString& text)
{
    // Upper-cases only the first character; an empty text stays empty.
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace

ReviewWindow::ReviewWindow(const ClientReturn& clientReturn, const Clock& clock, QWidget* parent)
    : QDialog(parent), m_return(clientReturn), m_clock(clock)
{
    setObjectName(QStringLiteral("frmReview"));
    setWindowTitle(QStringLiteral("Review of the Return"));
    setModal(false);

    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    m_summary->setWordWrap(true);

    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("lstFindings"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Severity"), QStringLiteral("Place"), QStringLiteral("Finding")});
    m_list->setRootIsDecorated(false);
    m_list->setWordWrap(true);
    m_list->setUniformRowHeights(false);
    m_list->setAlternatingRowColors(true);
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(0, 100);
    m_list->setColumnWidth(1, 200);

    m_goTo = new QPushButton(QStringLiteral("&Go to"));
    m_goTo->setObjectName(QStringLiteral("cmdGoTo"));
    m_goTo->setDefault(true);
    auto* again = new QPushButton(QStringLiteral("&Review Again"));
    again->setObjectName(QStringLiteral("cmdReviewAgain"));
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("cmdClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_goTo);
    buttons->addWidget(again);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    // With no current item, indexOfTopLevelItem gives -1, which goTo ignores.
    connect(m_goTo, &QPushButton::clicked, this, [this] { goTo(m_list->indexOfTopLevelItem(m_list->currentItem())); });
    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { goTo(m_list->indexOfTopLevelItem(item)); });
    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { m_goTo->setEnabled(item != nullptr); });
    connect(again, &QPushButton::clicked, this, &ReviewWindow::refresh);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void ReviewWindow::showEvent(QShowEvent* event)
{
    // Refreshes before the base class shows the dialog, so the list is already filled when it
    // appears.
    refresh();
    QDialog::showEvent(event);
}

void ReviewWindow::refresh()
{
    // The list is cleared and rebuilt in the order of the new findings, keeping each row index
    // equal to its finding's index.
    m_findings = ReturnReview::review(m_return.fields(), m_clock.today());
    m_list->clear();
    for (const ReturnReview::Finding& f : m_findings) {
        auto* item = new QTreeWidgetItem(
            m_list, {capitalised(ReturnReview::severityName(f.severity)), f.place.label, f.sentence});
        item->setIcon(0, severityIcon(style(), f.severity));
        // The tooltip shows the whole sentence when the column cuts it short.
        item->setToolTip(2, f.sentence);
    }
    m_summary->setText(m_findings.empty()
                           ? QStringLiteral("No findings: the return is ready to print.")
                           : capitalised(ReturnReview::summary(m_findings)) +
                                 QStringLiteral(". Choose a finding and \"Go to\" to fix it; \"Review Again\" "
                                                "when done."));
    // Selects the first finding, so Enter or "Go to" acts on it at once.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    m_goTo->setEnabled(!m_findings.empty());
}

void ReviewWindow::goTo(int index)
{
    // Guards against -1 and against any index from before a refresh.
    if (index < 0 || index >= static_cast<int>(m_findings.size()))
        return;
    Q_EMIT goToRequested(m_findings[static_cast<size_t>(index)].place);
}
