#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QVector>
#include <array>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
struct OutputChannelRecord;

// What the delay editor takes from the model: how many delay-group words it couples outputs by,
// the colour of each group (the strips' colours) and the most samples an output holds.
struct DelayGroupSetup
{
    int groupWords = 8;
    QVector<QColor> colors; // group g (from 1) is colors[g - 1]; empty: the eight standard colours
    int maxSamples = 1000;

    QColor color(int group) const;
};

// One output channel's row of the delay editor: name, delay in the row's unit, phase, solo, mute
// and the channel's delay group ("X" for none). A row has room for "X" and eight group buttons; a
// group above those is shown as a mark in the row's title.
class DelayItemWidget : public QFrame
{
    Q_OBJECT
public:
    enum SoundButton { PhaseButton = 1, SoloButton = 2, MuteButton = 3 };
    // Group buttons of a row: "X" and groups 1 to 8.
    static constexpr int kGroupButtonsPerRow = 9;

    explicit DelayItemWidget(int chn, const DelayGroupSetup& setup = {}, QWidget* parent = nullptr);
    ~DelayItemWidget() override;

    void setName(const QString& name);
    void setDelay(int samples);
    void setUnit(int u);
    void setPhase(bool inverted);
    void setMute(int v);
    void setSolo(bool on);
    // Shows group g (0 for none): its button, or the mark when the row has no button for it.
    void setGroup(int g);
    void setSoloFlash(bool on);

    int channel() const { return m_channel; }
    int unit() const { return m_unit; }
    int delay() const { return m_delay; }
    // The group the row shows: 0 for "X", else the group's number (also one shown as the mark).
    int checkedGroup() const;
    // The groups a button can choose (at most kGroupButtonsPerRow - 1).
    int groupButtonCount() const { return m_groupBtns.size() - 1; }
    // The picture the mute button shows now.
    QString muteImage() const { return m_muteImage; }

    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* groupMark() const { return m_groupMark; }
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

    DelayGroupSetup m_setup;
    QLabel* m_nameLabel;
    QLabel* m_groupMark;
    QLineEdit* m_valueEdit;
    QPushButton* m_phaseBtn;
    QPushButton* m_soloBtn;
    QPushButton* m_muteBtn;
    QList<QPushButton*> m_groupBtns;
    QButtonGroup* m_groupButtons;
    QLabel* m_valueLabel;
    QLabel* m_groupLabel;
    QString m_muteImage;
    // The text the edit was last given: finishing the edit on it changes nothing.
    QString m_shownText;
    int m_channel;
    int m_unit = 0;
    int m_delay = 0;
    int m_group = 0;
};

// The delay editor of the delay-time panel: one row per output channel, the unit buttons and the
// model's delay groups, kept as 16 channel masks (bit i: channel i). Masks from the model's word
// count on are carried along as they came.
class DelayGroup : public QWidget
{
    Q_OBJECT
public:
    // The delay-group words the unit keeps, however many of them the model uses.
    static constexpr int kMaskCount = 16;
    // The standard colours, for groups 1 to 8 of a setup with no colours of its own.
    static constexpr int kStandardColorCount = 8;

    explicit DelayGroup(int chnCount, const DelayGroupSetup& setup = {}, QWidget* parent = nullptr);

    // Rows 0 to count - 1 show these outputs' names, mutes, phases and delays, as the window
    // holds them.
    void showOutputs(const OutputChannelRecord* out, int count);
    void setUnit(int u);
    int checkedUnit() const;

    // Takes the 16 masks and shows each row in the first of the model's groups that holds it.
    void setMasks(const int* masks);
    std::array<int, kMaskCount>& masks() { return m_masks; }
    const std::array<int, kMaskCount>& masks() const { return m_masks; }
    // The model's delay groups (masks 0 to modelGroupCount() - 1).
    int modelGroupCount() const { return m_modelGroupCount; }
    DelayItemWidget* row(int ch) const { return m_rows.value(ch); }
    int rowCount() const { return m_rows.size(); }
    // The channels in solo, as the window holds them: each row's solo button shows its bit. A
    // row's click only asks the window.
    void setSoloChannels(int mask);
    QPushButton* unitButton(int u) const { return m_unitBtns.value(u); }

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
    // One step of the window's solo blink: the mutes of the rows the solo leaves out, unless muted.
    void onSoloBlink(bool phase);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* m_title;
    QList<QPushButton*> m_unitBtns;
    QList<DelayItemWidget*> m_rows;
    std::array<int, kMaskCount> m_masks {};
    int m_modelGroupCount;
    int m_soloMask = 0;
};
