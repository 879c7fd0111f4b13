// The task menu window. Its pages were web pages once; here they are plain widgets with the same
// choices and texts, and the topic and link pages are shown by a text browser.
#include "shell/frmSelectTask.h"

#include "common/PointerGuard.h"
#include "common/basComboBox.h"
#include "common/basFileIO.h"
#include "common/basMSComctlLib.h"
#include "common/basMoveForm.h"
#include "common/basOptimizeForm.h"
#include "common/basScreen.h"
#include "common/basShell.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "database/mdlMasterDB.h"
#include "platform/ui/MessageSeam.h"
#include "platform/ui/WholeToolTip.h"
#include "shell/mdlRecent.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace dt {

namespace {

// Both roles are stored in column 0. kSummaryRole holds the name, place, begin and end for the
// frame below the list; kUnreadableRole is true on the rows of projects that could not be read.
constexpr int kSummaryRole = Qt::UserRole + 20;
constexpr int kUnreadableRole = Qt::UserRole + 21;
const QString kUnreadableName = QStringLiteral("(読み込めない工事データ)");
// Marks the row for a new project. Opening and deleting recognise that row by this key, not by its
// text or position.
const QString kNewRowKey = QStringLiteral("NEW");
const QString kCommon = QStringLiteral("Common");
const QColor kLinkColour(0x00, 0x00, 0xCC);
const QColor kLinkHoverColour(0xCC, 0x33, 0x66);

// The topic pages that exist, read from one listing of the doc folder rather than asked one
// number at a time.
QSet<int> existingTopicPages()
{
    QSet<int> numbers;
    const QDir doc(NativePath(GetAppPath() + QStringLiteral("\\doc")));
    // Exactly four digits are required: id0012.htm gives 12, while id12.htm is passed over.
    static const QRegularExpression page(QStringLiteral("^id(\\d{4})\\.htm$"), QRegularExpression::CaseInsensitiveOption);
    for (const QString &name : doc.entryList(QDir::Files)) {
        const auto m = page.match(name);
        if (m.hasMatch())
            numbers.insert(m.captured(1).toInt());
    }
    return numbers;
}

void warn(QWidget *owner, const QString &text, const QString &title)
{
    ui::MsgBox(text, title, ui::Icon::Warning, ui::Buttons::Ok, 0, owner);
}

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    label->setFont(f);
    return label;
}

} // namespace

// ---- SummaryValueLabel ---------------------------------------------------------------------------

SummaryValueLabel::SummaryValueLabel(QWidget *parent) : QLabel(parent)
{
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A name is shown as it is written, markup or not: cut as rich text, "…" could fall inside a tag.
    setTextFormat(Qt::PlainText);
    // The frame's width is the menu's: the value takes what is left, however long it is.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void SummaryValueLabel::setValue(const QString &value)
{
    // The whole value is kept apart from the shown text, so each change of width cuts it afresh
    // and a wider label gets its missing words back.
    value_ = value;
    setToolTip(ui::WholeToolTip(value, this));
    showElided();
}

void SummaryValueLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showElided();
}

void SummaryValueLabel::showEvent(QShowEvent *event)
{
    // A value set while the label was hidden was put in uncut. Here the label has its width, so
    // the cut is made now.
    QLabel::showEvent(event);
    showElided();
}

void SummaryValueLabel::showElided()
{
    // A label not shown has no width of its own yet.
    setText(isVisible() ? fontMetrics().elidedText(value_, Qt::ElideRight, contentsRect().width()) : value_);
}

// ---- TaskLinkLabel --------------------------------------------------------------------------------

TaskLinkLabel::TaskLinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    // Gives the label its link colour from the start, before the pointer has ever been over it.
    setHover(false);
}

void TaskLinkLabel::setHover(bool over)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, over ? kLinkHoverColour : kLinkColour);
    setPalette(p);
    QFont f = font();
    f.setUnderline(over);
    setFont(f);
}

void TaskLinkLabel::enterEvent(QEnterEvent *event)
{
    setHover(true);
    emit hovered(true);
    QLabel::enterEvent(event);
}

void TaskLinkLabel::leaveEvent(QEvent *event)
{
    setHover(false);
    emit hovered(false);
    QLabel::leaveEvent(event);
}

void TaskLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must fall inside the label, so the user can still change his mind by dragging
    // the pointer off it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

// ---- frmSelectTask --------------------------------------------------------------------------------

frmSelectTask::frmSelectTask(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectTask"));
    setWindowTitle(kMenuTitle.toString());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Must come first, since all that follows works on the widgets made there.
    buildPages();

    resize(TwipsToPixelsX(9150), TwipsToPixelsY(5730));
    FitClientArea(this, 9060, 5235);
    CenterFormInWorkArea(this, 2, 2.8);

    // The setting counts pages from 1 and the code from 0. The 2 given for a missing setting
    // becomes index 1, the page with the folder and its projects. A number outside the pages is
    // ignored.
    const int restored = ReadAppSettingLong(kCommon, QStringLiteral("RecentTask"), 2) - 1;
    if (restored >= 0 && restored < kTaskPageCount)
        setViewIndex(restored);

    showSummary(nullptr);
    lblDescription_->clear();
    FillRecentProjectList();
    fillPathBox();

    const QSet<int> topics = existingTopicPages();
    // Starting at -1 and going forward finds the first topic page. With no page there, the
    // negative answer makes loadTopic do nothing.
    loadTopic(NextTopicPage(-1, 1, [&](int n) { return topics.contains(n); }));
    const QString linkPage = GetAppPath() + QStringLiteral("\\doc\\link.htm");
    if (FileExists(linkPage))
        webLink_->setSource(QUrl::fromLocalFile(NativePath(linkPage)));
}

frmSelectTask::~frmSelectTask()
{
    // Written here, so the page is remembered however the menu was closed. One is added to match
    // the constructor, which takes it off again.
    WriteAppSetting(kCommon, QStringLiteral("RecentTask"), viewIndex_ + 1);
    // The child widgets still live in this destructor's body, so the box can be read. A folder
    // that doesn't exist is not remembered, and the earlier setting stays.
    const QString folder = RemoveTrailingBackslash(cboPath_->currentText().trimmed());
    if (!folder.isEmpty() && IsExistingFolder(folder))
        WriteAppSetting(kCommon, QStringLiteral("DataPath"), folder);
}

void frmSelectTask::buildPages()
{
    // Builds the page buttons, the pages and the area shared below them. The position in TaskPages
    // is the page number throughout: the buttons, links_, the stacked widget and setViewIndex all
    // use it, so a page inserted in between shifts the literal numbers too.
    const QList<TaskPage> pages = TaskPages();

    auto *buttonColumn = new QVBoxLayout;
    for (int i = 0; i < kTaskPageCount; ++i) {
        auto *button = new QToolButton(this);
        button->setText(QStringLiteral("  ") + pages.at(i).caption);
        button->setCheckable(true);
        // Auto-exclusive buttons under one parent keep a single one pressed, so no button group is
        // needed.
        button->setAutoExclusive(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QToolButton::clicked, this, [this, i] { setViewIndex(i); });
        buttonColumn->addWidget(button);
        rbnView_.append(button);
    }
    // Only the button is hidden. The page is still built, so the later page numbers hold and
    // webTopics_ exists for loadTopic.
    rbnView_.at(kTopicsPage)->hide();
    buttonColumn->addStretch(1);

    pages_ = new QStackedWidget(this);
    // Sized beforehand, because the loop below writes to links_[i] directly.
    links_.resize(kTaskPageCount);
    for (int i = 0; i < kTaskPageCount; ++i) {
        auto *page = new QWidget(pages_);
        auto *v = new QVBoxLayout(page);
        v->setContentsMargins(0, 0, 0, 0);
        if (!pages.at(i).heading.isEmpty()) {
            v->addWidget(boldLabel(pages.at(i).heading, page));
            v->addWidget(new QLabel(pages.at(i).prompt, page));
        }
        for (int l = 0; l < pages.at(i).links.size(); ++l) {
            auto *link = new TaskLinkLabel(pages.at(i).links.at(l), page);
            // The page and the link's place in it are captured by value and are all that LinkTask
            // and LinkDescription get to tell the links apart.
            connect(link, &TaskLinkLabel::clicked, this, [this, i, l] { linkClicked(i, l); });
            connect(link, &TaskLinkLabel::hovered, this, [this, i, l](bool over) { linkHovered(i, l, over); });
            v->addWidget(link);
            links_[i].append(link);
        }
        // Page 1 has the folder box and its list, page 2 the recent projects and page 6 the link
        // page. setViewIndex, activeList and scmdOpen_Click use the same 1 and 2.
        if (i == 1) {
            auto *row = new QHBoxLayout;
            cboPath_ = new QComboBox(page);
            cboPath_->setEditable(true);
            // A long folder is scrolled in the box and whole in its tooltip and drop-down; it never
            // widens the menu.
            cboPath_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            cboPath_->setMinimumContentsLength(20);
            // Enter must not add the typed text to the drop-down as a new item.
            cboPath_->setInsertPolicy(QComboBox::NoInsert);
            auto *label = new QLabel(QStringLiteral("保存場所(&P):"), page);
            label->setBuddy(cboPath_);
            auto *scmdFolder = new QPushButton(QStringLiteral("選択(&R)..."), page);
            // Otherwise this button would become the dialog's default on getting the focus, and
            // Enter would press it instead of 開く.
            scmdFolder->setAutoDefault(false);
            row->addWidget(label);
            row->addWidget(cboPath_, 1);
            row->addWidget(scmdFolder);
            v->addLayout(row);
            lvwList_ = new QTreeWidget(page);
            v->addWidget(lvwList_, 1);
            connect(scmdFolder, &QPushButton::clicked, this, &frmSelectTask::scmdFolder_Click);
            connect(cboPath_, &QComboBox::activated, this, [this] {
                // The box also chooses by itself, when a fill's disabling takes its focus and its text
                // names an item: that fill lists the folder and puts the focus back where it was.
                if (filling_)
                    return;
                FillProjectList();
                lvwList_->setFocus();
            });
            connect(cboPath_->lineEdit(), &QLineEdit::returnPressed, this, &frmSelectTask::cboPath_Enter);
            // Both the box and its line edit are watched, since either may be the one that gets
            // the focus and key events.
            cboPath_->installEventFilter(this);
            cboPath_->lineEdit()->installEventFilter(this);
        } else if (i == 2) {
            lvwRecent_ = new QTreeWidget(page);
            auto *label = new QLabel(QStringLiteral("最近利用した工事(&L):"), page);
            label->setBuddy(lvwRecent_);
            v->addWidget(label);
            v->addWidget(lvwRecent_, 1);
        } else if (i == kTopicsPage) {
            webTopics_ = new QTextBrowser(page);
            webTopics_->setOpenExternalLinks(true);
            v->addWidget(webTopics_, 1);
            auto *arrows = new QHBoxLayout;
            arrows->addStretch(1);
            // rbnTopics(1) goes back, rbnTopics(0) forward.
            for (int index : {1, 0}) {
                auto *arrow = new QToolButton(page);
                arrow->setArrowType(index == 0 ? Qt::RightArrow : Qt::LeftArrow);
                connect(arrow, &QToolButton::clicked, this, [this, index] { rbnTopics_Click(index); });
                arrows->addWidget(arrow);
            }
            v->addLayout(arrows);
        } else if (i == 6) {
            webLink_ = new QTextBrowser(page);
            webLink_->setOpenExternalLinks(true);
            v->addWidget(webLink_, 1);
        } else {
            v->addStretch(1);
        }
        pages_->addWidget(page);
    }
    // Done after the loop, when both lists exist.
    for (QTreeWidget *list : {lvwList_, lvwRecent_})
        setupList(list);

    lblDescription_ = new QLabel(this);
    lblDescription_->setWordWrap(true);
    lblDescription_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Room for four lines is kept even when the text is empty, so the layout doesn't jump as the
    // pointer moves over the links.
    lblDescription_->setMinimumHeight(fontMetrics().height() * 4);

    fraData_ = new QGroupBox(QStringLiteral("工事管理情報"), this);
    auto *grid = new QGridLayout(fraData_);
    const QStringList captions = {QStringLiteral("工事名称 :"), QStringLiteral("路線水系名 :"), QStringLiteral("工期開始日 :"),
                                  QStringLiteral("工期終了日 :")};
    // The order must match the string list that addProjectRow stores under kSummaryRole, because
    // showSummary pairs the two by position.
    for (int r = 0; r < captions.size(); ++r) {
        grid->addWidget(new QLabel(captions.at(r), fraData_), r, 0);
        auto *value = new SummaryValueLabel(fraData_);
        grid->addWidget(value, r, 1);
        lblData_.append(value);
    }
    grid->setColumnStretch(1, 1);

    scmdOpen_ = new QPushButton(QStringLiteral("開く(&O)"), this);
    // 開く is the button that Enter presses. The other two give up autoDefault so that they don't
    // take this over when they get the focus.
    scmdOpen_->setDefault(true);
    scmdDelete_ = new QPushButton(QStringLiteral("削除(&D)..."), this);
    scmdDelete_->setAutoDefault(false);
    scmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    scmdCancel_->setAutoDefault(false);
    connect(scmdOpen_, &QPushButton::clicked, this, &frmSelectTask::scmdOpen_Click);
    connect(scmdDelete_, &QPushButton::clicked, this, &frmSelectTask::scmdDelete_Click);
    connect(scmdCancel_, &QPushButton::clicked, this, &frmSelectTask::scmdCancel_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(scmdOpen_);
    buttons->addWidget(scmdDelete_);
    buttons->addWidget(scmdCancel_);

    auto *right = new QVBoxLayout;
    right->addWidget(pages_, 1);
    right->addWidget(lblDescription_);
    right->addWidget(fraData_);
    right->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(buttonColumn);
    layout->addLayout(right, 1);
}

void frmSelectTask::setupList(QTreeWidget *list)
{
    list->setRootIsDecorated(false);
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("工事名称"), QStringLiteral("ファイル名")});
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The two columns share the width as 2 to 3: of 7060 twips, about 2824 go to the name and 4236
    // to the file name.
    const int inner = TwipsToPixelsX(9060 - 2000);
    list->setColumnWidth(0, inner * 2 / 5);
    list->setColumnWidth(1, inner * 3 / 5);
    MakeListViewHeaderFlat(list);
    // The slot gets null when the list has no current row any more, and showSummary then empties
    // the frame.
    connect(list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *row) { showSummary(row); });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] {
        // A double click does what the button does, and only where the button is offered and
        // enabled.
        if (!scmdOpen_->isHidden() && scmdOpen_->isEnabled())
            scmdOpen_Click();
    });
}

TaskLinkLabel *frmSelectTask::link(int page, int index) const
{
    // value() answers null for a page or link that doesn't exist, where at() would stop the
    // program in a debug build.
    return links_.value(page).value(index);
}

void frmSelectTask::setViewIndex(int page)
{
    if (page < 0 || page >= kTaskPageCount)
        return;
    PointerHourglass hourglass;
    viewIndex_ = page;
    // setChecked doesn't emit clicked, so this doesn't call setViewIndex again. It is needed for
    // calls that don't come from the button, such as the one restoring the last page.
    rbnView_.at(page)->setChecked(true);
    pages_->setCurrentIndex(page);
    const bool listPage = page == 1 || page == 2;
    fraData_->setVisible(listPage);
    scmdOpen_->setVisible(listPage);
    scmdDelete_->setVisible(listPage);
    // These are the pages whose links show a description. Any text left from the page before is
    // cleared next.
    lblDescription_->setVisible(page == 0 || page == 3 || page == 4);
    lblDescription_->clear();
    // Both lists share one summary frame, so it has to be filled again from the list now in front.
    if (listPage)
        showSummary(activeList()->currentItem());
    // During construction the menu isn't visible yet. showEvent sets the focus then.
    if (isVisible())
        focusPageControl();
}

QTreeWidget *frmSelectTask::activeList() const
{
    // Answers the folder list for every page but 2, so a caller must know that a list page is
    // showing before it trusts the answer.
    return viewIndex_ == 2 ? lvwRecent_ : lvwList_;
}

void frmSelectTask::focusPageControl()
{
    if (viewIndex_ == 1)
        lvwList_->setFocus();
    else if (viewIndex_ == 2)
        lvwRecent_->setFocus();
    else
        scmdCancel_->setFocus();
}

void frmSelectTask::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first showing brings the window forward and sets the focus. A later one, as after
    // being minimised, leaves the focus where the user had it.
    if (!activated_) {
        activated_ = true;
        activateWindow();
        raise();
        focusPageControl();
    }
}

bool frmSelectTask::eventFilter(QObject *watched, QEvent *event)
{
    // The box takes the focus and the keys for its line edit, and hands them on directly.
    const bool pathBox = watched == cboPath_ || watched == cboPath_->lineEdit();
    // Returning true ends the event here. The other cases do their work and still pass the event
    // on to the base class.
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Enter in the path box lists that folder and nothing more: the key goes no further, so it
        // can never reach 開く once the list has taken the focus.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // While the drop-down is open, Enter belongs to it and chooses the marked item, so it is
        // let through.
        if (pathBox && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
            !cboPath_->view()->isVisible()) {
            cboPath_Enter();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // While a folder is being typed, 開く isn't the default button, so Enter can't open
        // whichever project is still selected from the folder listed before.
        scmdOpen_->setDefault(false);
        break;
    case QEvent::FocusOut: {
        // The focus may just pass between the box and its line edit. 開く becomes the default again
        // only when neither has it.
        if (!cboPath_->hasFocus() && !cboPath_->lineEdit()->hasFocus())
            scmdOpen_->setDefault(true);
        // Leaving the box (Tab, a click elsewhere) lists the folder typed into it, once the focus
        // has settled on its new widget.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening the drop-down or switching to another window isn't leaving the box, so nothing
        // is listed then. The call is queued because a fill disables the menu, which would disturb
        // a focus change still under way.
        if (pathBox && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            QMetaObject::invokeMethod(this, &frmSelectTask::listTypedFolder, Qt::QueuedConnection);
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

QString frmSelectTask::typedFolder() const
{
    // Trimmed and without a trailing backslash, so that the same folder typed a little differently
    // compares equal to lastFill_.
    return RemoveTrailingBackslash(cboPath_->currentText().trimmed());
}

bool frmSelectTask::listShowsTypedFolder() const
{
    // An empty lastFill_ means that nothing valid is listed. It is tested first, or an empty box
    // would count as listed.
    return !lastFill_.isEmpty() && typedFolder() == lastFill_;
}

void frmSelectTask::listTypedFolder()
{
    // A queued call may arrive late, when the menu has been closed or the folder listed by another
    // way, so the conditions are tested again here.
    if (filling_ || !isVisible() || listShowsTypedFolder())
        return;
    // A folder that doesn't exist is passed over without a message: the user only left the box.
    // cboPath_Enter, where listing was asked for, does warn.
    const QString folder = typedFolder();
    if (!folder.isEmpty() && IsExistingFolder(folder))
        FillProjectList();
}

void frmSelectTask::showSummary(QTreeWidgetItem *row)
{
    // A null row, or one without summary data such as the row for a new project, gives an empty
    // list. value(i) then answers empty strings and clears the labels.
    const QStringList values = row ? row->data(0, kSummaryRole).toStringList() : QStringList();
    for (int i = 0; i < lblData_.size(); ++i)
        lblData_.at(i)->setValue(values.value(i));
}

QTreeWidgetItem *frmSelectTask::addProjectRow(QTreeWidget *list, const QString &folder, const ProjectSummary &summary,
                                              const QString &tag)
{
    // Constructed with the list as parent, the row is appended to it and belongs to it, so clear()
    // deletes it.
    auto *row = new QTreeWidgetItem(list, {summary.Name, GetFileNamePart(RemoveTrailingBackslash(folder))});
    row->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    // Long names alike in their first words are cut alike in the columns: the pointer shows the whole,
    // on one line as far as the screen lets it.
    row->setToolTip(0, ui::WholeToolTip(summary.Name, list));
    row->setToolTip(1, ui::WholeToolTip(row->text(1), list));
    // The tag holds the path that opening and deleting use. The second column has only the last
    // part of the folder and can't stand in for it.
    SetItemTag(row, tag);
    row->setData(0, kSummaryRole, QStringList{summary.Name, summary.Place, summary.Begin, summary.End});
    return row;
}

// ---- Lists ------------------------------------------------------------------------------------

void frmSelectTask::fillPathBox()
{
    cboPath_->clear();
    // Recent folders that are gone, such as those on a removed drive, are left out. If none
    // remains, the data root folder is added so that the box has an entry.
    for (const QString &folder : LoadRecentFolders())
        if (IsExistingFolder(folder))
            cboPath_->addItem(DisplayPath(folder));
    if (cboPath_->count() == 0)
        cboPath_->addItem(DisplayPath(GetDataRootFolder(true)));
    FitComboDropDownWidth(cboPath_, this);
    cboPath_->setCurrentIndex(0);
    // setCurrentIndex doesn't emit activated, which comes from the user's choice only, so the list
    // has to be filled by hand.
    FillProjectList();
}

void frmSelectTask::FillProjectList()
{
    // A fill asked for while one runs (disabling the menu moves the focus, and what answers that may
    // ask) would enable the menu halfway through its disabling, and the controls not reached yet
    // would stay disabled for good. It waits, and the box's folder is listed then if it is not yet.
    if (filling_) {
        QMetaObject::invokeMethod(this, &frmSelectTask::listTypedFolder, Qt::QueuedConnection);
        return;
    }
    const QString folder = typedFolder();
    // The folder is already listed. A caller that needs it read again, as after a deletion, must
    // clear lastFill_ first.
    if (!lastFill_.isEmpty() && folder == lastFill_)
        return;
    // The menu takes no input while it lists; the widget that had the focus gets it back.
    const QPointer<QWidget> focused = focusWidget();
    // Declared before the guard below and so destroyed after it: filling_ is still true while
    // finish enables the menu and gives the focus back, and what those events ask for is put off
    // too.
    const QScopedValueRollback<bool> filling(filling_, true);
    setEnabled(false);
    const auto finish = [&] {
        setEnabled(true);
        if (focused && focused->isVisible() && !focused->hasFocus())
            focused->setFocus();
    };
    // Enables the menu on every way out, also when listing throws. Without it the window could
    // stay disabled.
    auto enable = qScopeGuard(finish);
    lvwList_->clear();
    // The row for a new project is always row 0, so the projects start at row 1. The loops and the
    // count below rely on this.
    auto *newRow = new QTreeWidgetItem(lvwList_, {QStringLiteral("< 新規作成 >")});
    SetItemKey(newRow, kNewRowKey);
    newRow->setData(0, kSummaryRole, QStringList());

    if (folder.isEmpty() || !IsExistingFolder(folder)) {
        // Listed nothing: the next attempt at any folder runs again.
        lastFill_.clear();
        // finish is called by hand next, and the guard must not run it a second time when the
        // function returns.
        enable.dismiss();
        finish(); // the message comes over an enabled menu
        warn(this, QStringLiteral("指定されたパスが見つかりません。"), kMenuTitle.toString());
        return;
    }

    const ProjectListing listing = FindProjectFolders(folder);
    for (const QString &project : listing.projects)
        addListedProject(lvwList_, project, project);

    // More than one row means at least one project. The first is preselected unless the latest
    // used project is in this folder, in which case that one is.
    if (lvwList_->topLevelItemCount() > 1) {
        const QStringList recent = LoadRecentFiles();
        QTreeWidgetItem *chosen = lvwList_->topLevelItem(1);
        if (!recent.isEmpty()) {
            for (int i = 1; i < lvwList_->topLevelItemCount(); ++i) {
                QTreeWidgetItem *row = lvwList_->topLevelItem(i);
                // Both paths go through ComparablePath, since the same folder may be written
                // differently in the recent list and in the listing.
                if (ComparablePath(ItemTag(row)) == ComparablePath(recent.front())) {
                    chosen = row;
                    break;
                }
            }
        }
        lvwList_->setCurrentItem(chosen);
        lvwList_->scrollToItem(chosen);
        showSummary(chosen);
    }

    const QString shown = DisplayPath(listing.folder);
    // lastFill_ and the box get the same text, which is what listShowsTypedFolder compares.
    // Changing one without the other would make 開く list the folder again instead of opening.
    lastFill_ = shown;
    cboPath_->setEditText(shown);
    cboPath_->setToolTip(ui::WholeToolTip(shown, cboPath_));
}

void frmSelectTask::FillRecentProjectList()
{
    lvwRecent_->clear();
    for (const QString &folder : LoadRecentFiles()) {
        const QString project = RemoveTrailingBackslash(folder);
        // An entry whose index.dt is gone is skipped without a word: the project was moved or
        // deleted, or its drive isn't there.
        if (!FileExists(GetShortPath(project + QStringLiteral("\\index.dt"))))
            continue;
        // The tag has a trailing backslash here but not in the folder list. Code that reads it
        // must cope with both, as scmdDelete_Click does by removing it.
        addListedProject(lvwRecent_, project, AddTrailingBackslash(project));
    }
    if (QTreeWidgetItem *first = lvwRecent_->topLevelItem(0)) {
        lvwRecent_->setCurrentItem(first);
        showSummary(first);
    }
}

void frmSelectTask::addListedProject(QTreeWidget *list, const QString &project, const QString &tag)
{
    // Three outcomes: a summary gives a normal row, a failure without fault gives no row, and a
    // failure with fault gives a marked row.
    ProjectSummary summary;
    std::optional<RuntimeError> fault;
    if (TryReadProjectSummary(GetShortPath(project + QStringLiteral("\\index.dt")), summary, fault)) {
        addProjectRow(list, project, summary, tag);
        return;
    }
    if (!fault)
        return; // not a project of this program
    // A damaged or locked project stays in its place, marked, so that the others are listed
    // around it and the user can still delete it.
    ProjectSummary unreadable;
    // Only the name is set, so the place and dates stay empty in the summary frame.
    unreadable.Name = kUnreadableName;
    QTreeWidgetItem *row = addProjectRow(list, project, unreadable, tag);
    // Tells scmdDelete_Click to take the name from the second column, because the first shows the
    // same marker text for every such project.
    row->setData(0, kUnreadableRole, true);
    row->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
    const QString why = QStringLiteral("工事データを読み込めません。\n") + fault->Description +
                        QStringLiteral(" (#") + QString::number(fault->Number) + u')';
    // Replaces the tooltips addProjectRow has just set, so this has to come after it.
    row->setToolTip(0, ui::WholeToolTip(why, list));
    row->setToolTip(1, ui::WholeToolTip(why, list));
}

void frmSelectTask::cboPath_Enter()
{
    // The way to list a folder on request: Enter in the box, and 開く while the box names a folder
    // not yet listed. On success the focus goes to the list, so the next Enter can open the
    // selected project.
    const QString folder = typedFolder();
    if (!folder.isEmpty() && IsExistingFolder(folder)) {
        FillProjectList();
        lvwList_->setFocus();
        return;
    }
    warn(this, QStringLiteral("フォルダが見つかりません。"), kMenuTitle.toString());
    // The whole text is selected, so that typing replaces the wrong path at once.
    cboPath_->lineEdit()->selectAll();
    cboPath_->setFocus();
}

void frmSelectTask::scmdFolder_Click()
{
    auto browser = CreateFolderBrowser();
    browser->setTitle(QStringLiteral("工事データの保存場所を指定して下さい"));
    browser->setFlags(65);
    browser->setRootID(-1);
    browser->setPath(NativePath(typedFolder()));
    QString chosen = browser->Show(this);
    // The answer may carry a NUL and whatever follows it. Everything from the first NUL on is cut,
    // or the path test below would look at the wrong text.
    const int nul = chosen.indexOf(QChar(0));
    if (nul >= 0)
        chosen.truncate(nul);
    // Nothing chosen, or no such folder: the box and the list stay as they were.
    if (chosen.isEmpty() || !IsExistingFolder(chosen))
        return;
    // setEditText emits no activated signal, so the list is filled by the next call.
    cboPath_->setEditText(DisplayPath(chosen));
    FillProjectList();
    lvwList_->setFocus();
}

// ---- Choices ------------------------------------------------------------------------------------

void frmSelectTask::scmdOpen_Click()
{
    if (viewIndex_ != 1 && viewIndex_ != 2) {
        warn(this, QStringLiteral("作業が選択されていません。"), kMenuTitle.toString());
        return;
    }
    // The list must show the folder in the box: a folder typed but not yet listed is listed first,
    // and the user chooses from it.
    if (viewIndex_ == 1 && !listShowsTypedFolder()) {
        // Opens nothing even when the listing succeeds, since the row selected until now belonged
        // to another folder.
        cboPath_Enter();
        return;
    }
    QTreeWidgetItem *row = activeList()->currentItem();
    if (!row) {
        warn(this, QStringLiteral("工事が選択されていません。"), kMenuTitle.toString());
        return;
    }
    // The row for a new project has no path, so an empty one goes with CreateProject. Other rows
    // hand on their tag as it is.
    if (ItemKey(row) == kNewRowKey) {
        selTask_ = seltask::CreateProject;
        selPathName_.clear();
    } else {
        selTask_ = seltask::OpenProject;
        selPathName_ = ItemTag(row);
    }
    // The task and path are set by now. accept ends the dialog, and whoever ran it reads them
    // afterwards.
    hide();
    accept();
}

void frmSelectTask::scmdDelete_Click()
{
    QTreeWidgetItem *row = activeList()->currentItem();
    if (!row || ItemKey(row) == kNewRowKey) {
        warn(this, QStringLiteral("工事が選択されていません。"), kMenuTitle.toString());
        return;
    }
    // An unreadable project is named by its folder.
    const QString name = row->data(0, kUnreadableRole).toBool() ? row->text(1) : row->text(0);
    // On false nothing is assumed deleted, and both lists stay as they are.
    if (!DeleteProject(RemoveTrailingBackslash(ItemTag(row)), name, this))
        return;
    // Without this FillProjectList would find the folder already listed and return, leaving the
    // deleted project on show. Both lists are filled again, as the project may stand in each.
    lastFill_.clear();
    FillRecentProjectList();
    FillProjectList();
}

void frmSelectTask::scmdCancel_Click()
{
    // Both are reset, so that no earlier choice is left for the caller to read.
    selTask_ = seltask::None;
    selPathName_.clear();
    reject();
}

void frmSelectTask::linkClicked(int page, int link)
{
    // A link needs no project, so the path is emptied. The link's page and place alone decide the
    // task.
    selTask_ = LinkTask(page, link);
    selPathName_.clear();
    hide();
    accept();
}

void frmSelectTask::linkHovered(int page, int link, bool over)
{
    // The text goes when the pointer leaves, so it always belongs to the link under the pointer.
    lblDescription_->setText(over ? LinkDescription(page, link) : QString());
}

// ---- Topics -------------------------------------------------------------------------------------

void frmSelectTask::loadTopic(int number)
{
    // A negative number means there is no page to go to. The page shown and currentTopic_ stay, so
    // an arrow at the end of the topics does nothing.
    if (number < 0)
        return;
    webTopics_->setSource(QUrl::fromLocalFile(NativePath(TopicPagePath(number))));
    // Read back from the browser's address and not copied from number, so it follows what the
    // browser has as its source.
    currentTopic_ = TopicNumberFromAddress(webTopics_->source().toLocalFile());
}

void frmSelectTask::rbnTopics_Click(int index)
{
    // Arrow 0 steps forward by 1 and arrow 1 back by 1. The folder is listed anew for each click,
    // and NextTopicPage uses it to skip numbers without a page: with 3 and 7 present, forward from
    // 3 goes to 7.
    const int step = index == 0 ? 1 : -1;
    const QSet<int> topics = existingTopicPages();
    loadTopic(NextTopicPage(currentTopic_, step, [&](int n) { return topics.contains(n); }));
}

} // namespace dt
