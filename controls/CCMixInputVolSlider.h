/*
 * Declares the widgets behind one mix cell: a handle that turns pointer drags into distances, a
 * track that owns the handle's position and turns it into dB, and the cell that pairs the track
 * with a line edit. The cell is the part meant for the outside, taking a level through
 * setVolLevel() and reporting through its two signals.
 */
#pragma once

#include "controls/LevelEntry.h"

#include <QPoint>
#include <QWidget>

// A forward declaration is enough for the pointer here; code that calls methods on edit() must
// include QLineEdit itself.
class QLineEdit;

// One cell of an input-mix matrix: a whole dB value from 0 down to -60, shown in a small edit and
// on a horizontal track whose handle moves 1 px per dB.

class CCMixSliderHandler : public QWidget
{
    Q_OBJECT
public:
    explicit CCMixSliderHandler(QWidget* parent = nullptr);

    void setHandleEnabled(bool on) { m_enabled = on; }
    bool handleEnabled() const { return m_enabled; }

signals:
    void mouseMoveSignal(double distance);
    void mouseMoveDone();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_pressPos;
    bool m_enabled = true;
    bool m_pressed = false;
};

class CCMixSliderRuler : public QWidget
{
    Q_OBJECT
public:
    explicit CCMixSliderRuler(QWidget* parent = nullptr);

    // A positive count of dB: the minimum is cut to an int and then negated, so -60 becomes 60.
    static constexpr int kMaxAttenuation = -int(LevelEntry::kMinDb);

    int attenuation() const { return m_attenuation; }
    void setEditable(bool on);
    bool isEditable() const { return m_editable; }
    CCMixSliderHandler* handle() const { return m_handle; }

signals:
    void DbChange(int dB);

public slots:
    void onMouseMove(double distance);
    void onMouseMoveDone();
    void onSetDB(int db);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_editable = true;
    CCMixSliderHandler* m_handle;
    QPoint m_handlePos {-6, 5};
    int m_attenuation = 0;
};

class CCMixInputVolSlider : public QWidget
{
    Q_OBJECT
public:
    explicit CCMixInputVolSlider(QWidget* parent = nullptr);
    ~CCMixInputVolSlider() override;

    void setVolLevel(int level);
    void setEditable(bool on);
    bool isEditable() const { return m_editable; }

    QLineEdit* edit() const { return m_edit; }
    CCMixSliderRuler* ruler() const { return m_ruler; }

signals:
    // A signal in spite of its name: emitting it tells listeners of a value and stores nothing
    // here.
    void setDB(int db);
    void voldBforUsb(int db);

public slots:
    void onDbChange(int db);
    void leDbChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void step(bool up);

    bool m_editable = true;
    QLineEdit* m_edit;
    CCMixSliderRuler* m_ruler;
};
