/*
 * Declares two widgets, one nested in the other: the inner one holds four push buttons and the
 * outer one points to it. Both declare the same four request signals with the same arguments, and
 * the outer one adds eqAllGainIsZero. The buttons are reached through getters on the inner bar,
 * while onChnAllEqGain brings a state in from outside.
 */
#pragma once

// The EQ button bar: parametric or graphic mode, reset, bypass all or restore, import. It only asks
// and reports; the window carries each action out.

#include <QWidget>

// A forward declaration is enough for the pointers here; code that calls a button needs the
// QPushButton header itself.
class QPushButton;

class CCEquilibriumBtns : public QWidget
{
    Q_OBJECT
public:
    explicit CCEquilibriumBtns(QWidget* parent = nullptr);

    QPushButton* modeButton() const { return m_paramBtn; }
    QPushButton* resetButton() const { return m_resetBtn; }
    QPushButton* bypassButton() const { return m_throughBtn; }
    QPushButton* importButton() const { return m_importBtn; }

signals:
    void resetChnEq(int flgs);
    void saveRestoreAllGain(bool flg);
    void graphOrParamEq(bool flg);
    void eqImport(QString filename);

public slots:
    void onChnAllEqGain(bool flg);

private slots:
    void onBtnEqReset();
    void onBtnEqThrough();
    void onBtnEqParam();
    void onBtnEqImport();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setThroughState(int state);
    void retranslate();

    // These pointers have no default value, so the constructor must set them before a getter is
    // used.
    QPushButton* m_paramBtn;
    QPushButton* m_resetBtn;
    QPushButton* m_throughBtn;
    QPushButton* m_importBtn;
};

class CCEquilibrium : public QWidget
{
    Q_OBJECT
public:
    explicit CCEquilibrium(QWidget* parent = nullptr);

    CCEquilibriumBtns* buttons() const { return m_btns; }

signals:
    void resetChnEq(int flgs);
    void eqAllGainIsZero(bool flg);
    void saveRestoreAllGain(bool flg);
    void graphOrParamEq(bool flg);
    void eqImport(QString filename);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    CCEquilibriumBtns* m_btns;
};
