/*
 * Builds a dialog with one check box per source name, grouped by type, and keeps two views of the
 * choice in step: a bit mask and lists of selected names. A box's place in m_checkBoxes is its bit
 * number, so the order of the groups and of the names within them defines the mask. setSrcFlags()
 * applies a whole mask, while onCheckChanged() follows single clicks.
 */
#include "controls/CCSourceInputSelectBox.h"

#include "shell/SnappedCheckBox.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Layout of one group: grid puts four boxes on a row, otherwise all of them share a single row.
struct GroupLook
{
    int type;
    int topMargin;
    int spacing;
    bool grid;
};

// Display order of the groups and how each is laid out.
const GroupLook kGroups[] = {
    {SourceNameLists::HighLevelType, 0, 2, true},
    {SourceNameLists::AuxType, 10, 2, false},
    {SourceNameLists::OpticalType, 10, 2, false},
    {SourceNameLists::BluetoothType, 10, 2, false},
    {SourceNameLists::LowLevelType, 10, 2, true},
    {SourceNameLists::CoaxialType, 10, 5, false},
};
} // namespace

CCSourceInputSelectBox::CCSourceInputSelectBox(
    int srcFlags, const QString& chnName, const SourceNameLists* lists, bool hlMode, QWidget* parent)
    : CCPopupFrameless(parent)
    , m_okBtn(new QPushButton(tr("确定")))
    , m_cancelBtn(new QPushButton(tr("取消")))
{
    setFixedSize(380, 400);
    setObjectName(QStringLiteral("CCSourceInputSelectBox"));
    setTitle(tr("输入源") + QStringLiteral("(%1)").arg(chnName), true);
    setStyleSheet(
        QStringLiteral("QDialog#CCSourceInputSelectBox{background-color:#2C2C2C;border:1px solid rgb(108,108,108);}"
                       "QLabel{color:#ffffff;font:14px \"Microsoft YaHei\";}"
                       "QCheckBox{color:#FFFFFF;min-height:20px;font:11px \"Microsoft YaHei\";}"
                       "QCheckBox::indicator{width:14px;height:14px;}"
                       "QCheckBox::indicator:unchecked{image:url(:/images/popup_check box_off.png);}"
                       "QCheckBox::indicator:checked{image:url(:/images/popup_check box_on.png);}"
                       "QPushButton{color:#FFFFFF;background-color:rgba(255,255,255,10%);width:200px;height:34px;"
                       "border-radius:5px;font:14px \"Microsoft YaHei\";}"
                       "QPushButton:focus{background-color:rgba(255,255,255,30%);}"
                       "QPushButton:pressed{background-color:rgba(255,255,255,40%);}"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 40, 10, 10);
    layout->setSpacing(0);
    const SourceNameLists empty;
    // A null lists counts as no sources at all, which leaves a dialog with just its title and
    // buttons.
    const SourceNameLists& names = lists ? *lists : empty;
    int groupsShown = 0;
    for (const GroupLook& look : kGroups) {
        // The result is dereferenced at once, so each type in kGroups must be one that
        // listOfType() has a list for.
        const QStringList& list = *names.listOfType(look.type);
        if (list.isEmpty())
            continue;
        ++groupsShown;
        QString label;
        switch (look.type) {
        case SourceNameLists::HighLevelType:
            // The mode changes this heading only, not the boxes or their bits.
            label = hlMode ? tr("高/低电平") : tr("高电平");
            break;
        case SourceNameLists::LowLevelType:
            label = tr("低电平");
            break;
        case SourceNameLists::AuxType:
            label = tr("Aux");
            break;
        case SourceNameLists::OpticalType:
            label = tr("光纤");
            break;
        case SourceNameLists::BluetoothType:
            label = tr("蓝牙");
            break;
        default:
            label = tr("同轴");
            break;
        }
        auto* group = new QVBoxLayout;
        group->setContentsMargins(0, look.topMargin, 0, 8);
        group->setSpacing(look.spacing);
        group->addWidget(new QLabel(label));
        QGridLayout* grid = nullptr;
        QHBoxLayout* row = nullptr;
        if (look.grid) {
            grid = new QGridLayout;
            grid->setContentsMargins(20, 0, 0, 0);
            grid->setVerticalSpacing(10);
            group->addLayout(grid);
        } else {
            row = new QHBoxLayout;
            row->setContentsMargins(20, 0, 0, 0);
            group->addLayout(row);
        }
        // In a grid, the sixth name (k = 5) lands in row 1, column 1, both counted from 0.
        for (int k = 0; k < list.size(); ++k) {
            auto* box = new SnappedCheckBox(list.at(k));
            // Lets the two slots find the name list a box belongs to.
            box->setProperty("type", look.type);
            if (grid)
                grid->addWidget(box, k / 4, k % 4);
            else
                row->addWidget(box);
            // Empty groups take no bits: with eight high-level names and one Aux name, the Aux box
            // is bit 8.
            m_checkBoxes << box;
            // clicked comes from the user and not from setChecked(), so setSrcFlags() does not run
            // the slot and enter a name twice.
            connect(box, &QCheckBox::clicked, this, &CCSourceInputSelectBox::onCheckChanged);
        }
        // Joining the dialog's layout makes the label and the boxes children of the dialog, which
        // then deletes them.
        layout->addLayout(group);
    }
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Expanding));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 20, 24, 0);
    buttons->setSpacing(20);
    m_cancelBtn->setMinimumSize(130, 36);
    m_okBtn->setMinimumSize(130, 36);
    buttons->addWidget(m_cancelBtn);
    buttons->addWidget(m_okBtn);
    layout->addLayout(buttons);

    // Must follow the loop, as it checks the boxes collected there.
    setSrcFlags(srcFlags);
    // More than eight names need a third grid row: 400 becomes 460.
    if (names.highLevel.size() > 8)
        setFixedSize(380, height() + 60);
    // Sets a fixed height that replaces the 460 above and does not add to it.
    if (groupsShown == 6)
        setFixedSize(380, 480);
    // Rows squeezed into a box too low for them overlap and cut their boxes' borders: the box grows to
    // hold every row whole.
    ensurePolished();
    // Only ever raises the height: from 480, a layout minimum of 520 gives 520, while 430 leaves
    // 480.
    setFixedSize(380, std::max(height(), layout->minimumSize().height()));
    // Clicks have already changed the mask by now and cancelling does not restore it, so the
    // dialog's result tells whether to use it.
    connect(m_okBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Clears the selected names and rebuilds them in display order. Flags of 5 check boxes 0 and 2.
// Boxes from index 32 on have no bit and stay unchecked, and the test on i also prevents an
// undefined shift.
void CCSourceInputSelectBox::setSrcFlags(int flags)
{
    m_srcFlags = flags;
    m_selected = SourceNameLists();
    for (int i = 0; i < m_checkBoxes.size(); ++i) {
        QCheckBox* box = m_checkBoxes.at(i);
        const bool on = i < 32 && ((static_cast<unsigned>(flags) >> i) & 1u);
        box->setChecked(on);
        updateSelectedList(box->property("type").toInt(), on, box->text());
    }
}

// Relies on sender(), so it has to be reached through a box's signal. Otherwise box is null, is
// not found in the list, and the slot returns before using it.
void CCSourceInputSelectBox::onCheckChanged(bool flg)
{
    auto* box = qobject_cast<QCheckBox*>(sender());
    const int i = m_checkBoxes.indexOf(box);
    if (i < 0 || i >= 32)
        return;
    const unsigned bit = 1u << i;
    // Done unsigned so that bit 31 is handled like the others. Unchecking box 2 with flags 5
    // leaves 5 & ~4 = 1.
    m_srcFlags = static_cast<int>(
        flg ? (static_cast<unsigned>(m_srcFlags) | bit) : (static_cast<unsigned>(m_srcFlags) & ~bit));
    updateSelectedList(box->property("type").toInt(), flg, box->text());
    qDebug() << "CCSourceInputSelectBox::onCheckChanged"
             << "i:" << i << "name:" << box->text() << "src:" << m_srcFlags;
}

// Names are appended as they are checked, so after clicks a list follows click order, not display
// order.
void CCSourceInputSelectBox::updateSelectedList(int type, bool checked, const QString& name)
{
    QStringList* list = m_selected.listOfType(type);
    if (!list)
        return;
    if (checked)
        list->append(name);
    else
        list->removeOne(name);
}
