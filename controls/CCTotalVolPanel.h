/*
 * Declares the four widgets of the master volume, nested from the outside in: panel, slider, ruler
 * and handle. The ruler owns the scale, the panel deals in whole dB, and the slider passes signals
 * between the two while drawing the marks. Callers need the panel's setDb(), getDb() and
 * setMuteChecked(), and hear of changes by its signals.
 */
#pragma once

#include "controls/CCFaderTrack.h"
#include "controls/CCSliderHandle.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The master volume: a caption, an edit with the level in whole dB ("OFF" for -60), a vertical
// slider whose scale runs from 1.0 at the top (0 dB) to 0.0 at the bottom, and a mute button.

class CCTotalVolSliderHandler : public CCSliderHandle
{
    Q_OBJECT
public:
    explicit CCTotalVolSliderHandler(QWidget* parent = nullptr);

    // Width and height reserved for the handle, in pixels; half of it, 17, is the margin at both
    // ends of the track and of the marks.
    static constexpr int kSize = 34;
};

class CCTotalVolSliderRuler : public CCFaderTrack
{
    Q_OBJECT
public:
    explicit CCTotalVolSliderRuler(QWidget* parent = nullptr);

    double storedScale() const { return m_storedScale; }
    // The cast holds because the constructor hands a CCTotalVolSliderHandler to the base class.
    CCTotalVolSliderHandler* handle() const { return static_cast<CCTotalVolSliderHandler*>(m_handle); }

signals:
    // Emitted for drags, resets and levels from outside alike, so a receiver cannot tell them
    // apart.
    void scaleAdjusted(double scale);

public slots:
    void onMouseMoveSlot(int distanceY);
    void onMouseMoveDoneSlot();
    void OnResetScale(bool flg);
    void ondBchange(int db);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The scale that OnResetScale(false) returns to; renewed by drags and by ondBchange().
    double m_storedScale = 1.0;
};

class CCTotalVolSlider : public QWidget
{
    Q_OBJECT
public:
    explicit CCTotalVolSlider(QWidget* parent = nullptr);

    CCTotalVolSliderRuler* ruler() const { return m_ruler; }

signals:
    void scaleAdjusted(double scale);
    // Runs downwards, from the panel to the ruler, while scaleAdjusted runs upwards.
    void dBChange(int db);
    void resetScale(bool flg);
    void scaleChange(double m_scale);
    void sizeChanged();

public slots:
    void onScaleAdjusted(double scale);
    void ondBchange(int db);
    void resetScaleSlot(bool flg);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CCTotalVolSliderRuler* m_ruler;
};

class CCTotalVolPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CCTotalVolPanel(QWidget* parent = nullptr);
    ~CCTotalVolPanel() override;

    void setDb(int dB);
    // Read from the edit's text, so during typing it follows the unfinished entry.
    int getDb() const;
    void setMuteChecked(bool on);

    // A scale of the slider as the level it stands for.
    static int scaleToLevel(double scale);

    QLineEdit* edit() const { return m_edit; }
    CCTotalVolSlider* slider() const { return m_slider; }
    QPushButton* muteButton() const { return m_muteBtn; }
    bool isEditing() const { return m_editing; }

signals:
    // Moves the fader; the level for listeners outside is dBChangeForUsbTVol.
    void dBChange(int db);
    void dBChangeForUsbTVol(int dB);
    void TotalMuteForUsbTVol(bool isMute);
    void setMute(bool flg);

public slots:
    void onLeDBEdit();

private slots:
    void onScaleAdjusted(double scale);
    void onMuteBtnClicked(bool flg);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEvent* event) override;

private:
    void showLevel(int level);
    void step(bool up);
    void layoutChildren();

    QLabel* m_caption;
    QLineEdit* m_edit;
    // True from the first typed change until onLeDBEdit(); setDb() does nothing meanwhile.
    bool m_editing = false;
    CCTotalVolSlider* m_slider;
    QPushButton* m_muteBtn;
};
