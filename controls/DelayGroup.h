#pragma once

#include <QFrame>
#include <QList>
#include <array>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// One output channel's row of the delay editor: name, delay in the row's unit, phase, solo, mute
// and the channel's delay group ("X" for none, 1 to 8).
class DelayItemWidget : public QFrame
{
    Q_OBJECT
public:
    enum SoundButton { PhaseButton = 1, SoloButton = 2, MuteButton = 3 };
    static constexpr int kGroupButtons = 9;

    explicit DelayItemWidget(int chn, QWidget* parent = nullptr);
    ~DelayItemWidget() override;

    void setName(const QString& name);
    void setDelay(int samples);
    void setUnit(int u);
    void setPhase(bool inverted);
    void setMute(int v);
    void setSolo(bool on);
    void setGroupChecked(int index, bool on);
    void setSoloFlash(bool on);

    int channel() const { return m_channel; }
    int unit() const { return m_unit; }
    int delay() const { return m_delay; }
    // The group button that is checked: 0 for "X", 1 to 8 for the groups.
    int checkedGroup() const;
    // The picture the mute button shows now.
    QString muteImage() const { return m_muteImage; }

    QLabel* nameLabel() const { return m_nameLabel; }
    QLineEdit* valueEdit() const { return m_valueEdit; }
    QPushButton* phaseButton() const { return m_phaseBtn; }
    QPushButton* soloButton() const { return m_soloBtn; }
    QPushButton* muteButton() const { return m_muteBtn; }
    QPushButton* groupButton(int index) const { return m_groupBtns.value(index); }

signals:
    void soundBtnClicked(int ch, int type, int flg);
    void groupBtnClicked(int ch, int index);
    void delayValueChanged(int ch, int samples, int delt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void editFinishedSlot();
    void onBtnPhaseClicked(bool checked);
    void onBtnSoloClicked(bool checked);
    void onBtnMuteClicked(bool checked);
    void onGroupBtnClicked(QAbstractButton* btn);

private:
    void showDelay();
    void stepDelay(int delta);
    void setMuteImage(const QString& image);
    void retranslate();

    QLabel* m_nameLabel;
    QLineEdit* m_valueEdit;
    QPushButton* m_phaseBtn;
    QPushButton* m_soloBtn;
    QPushButton* m_muteBtn;
    QList<QPushButton*> m_groupBtns;
    QButtonGroup* m_groupButtons;
    QLabel* m_valueLabel;
    QLabel* m_groupLabel;
    QString m_muteImage;
    int m_channel;
    int m_unit = 0;
    int m_delay = 0;
};

// The delay editor of the delay-time panel: one row per output channel, the unit buttons and the
// eight delay groups, kept as 16 channel masks (bit i: channel i; masks 8 to 15 stay zero).
class DelayGroup : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaskCount = 16;
    static constexpr int kGroupCount = 8;

    explicit DelayGroup(int chnCount, QWidget* parent = nullptr);

    void setUnit(int u);
    int checkedUnit() const;

    std::array<int, kMaskCount>& masks() { return m_masks; }
    const std::array<int, kMaskCount>& masks() const { return m_masks; }
    DelayItemWidget* row(int ch) const { return m_rows.value(ch); }
    int rowCount() const { return m_rows.size(); }
    QTimer* blinkTimer() const { return m_timer; }
    QPushButton* unitButton(int u) const { return m_unitBtns.value(u); }

    // The blink phase the next tick shows; shared by every delay editor of the process.
    static bool blinkPhase();

signals:
    void delayGroupChanged();
    void phaseChange(int ch, int flg);
    void muteChange(int ch, int flg);
    void soloChange(int ch, int flg);
    void delayUnitChanged(int u);
    void delayValueChanged(int ch, int samples, int delt);

public slots:
    void onUnitBtnClicked();
    void onBtnSoundChanged(int ch, int type, int flg);
    void onBtnGroupChanged(int ch, int buttonIndex);
    void onBtnDelGroup(int ch);
    void onDelayResultsChanged(int u, int d0, int d1, int d2, int d3, int d4, int d5, int d6, int d7, int d8, int d9,
        int d10, int d11, int d12, int d13, int d14, int d15);
    void onTimeOutSlot();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* m_title;
    QList<QPushButton*> m_unitBtns;
    QList<DelayItemWidget*> m_rows;
    QTimer* m_timer;
    std::array<int, kMaskCount> m_masks {};
};
