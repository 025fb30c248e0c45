#include "EqTestMain.h"
#include "controls/CCCombox.h"
#include "eq/CCEQGainSingleCh.h"

#include <QAbstractItemDelegate>
#include <QListView>
#include <QtTest>

// A band row's kind box makes its popup's plain list when the popup first opens, and lists the
// kinds in it as a list made with the box did.
class TestRowPopup : public QObject
{
    Q_OBJECT
private slots:
    void kindPopupIsAPlainList()
    {
        CCEQGainSingleCh row;
        row.resize(40, 300);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        CCCombox* box = row.kindBox();
        box->showPopup();
        QAbstractItemView* view = box->view();
        QCOMPARE(view->metaObject()->className(), "QListView");
        QCOMPARE(view->itemDelegate()->metaObject()->className(), "QStyledItemDelegate");
        QCOMPARE(view->model()->rowCount(), 6);
        QCOMPARE(view->model(), box->model());
        QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), 30000);
        box->hidePopup();
        // Opening it again keeps the same list.
        box->showPopup();
        QCOMPARE(box->view(), view);
        box->hidePopup();
    }
};

EQ_TEST(TestRowPopup)
#include "tst_rowpopup.moc"
