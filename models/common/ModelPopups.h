#pragma once

#include "models/common/ModelProfile.h"
#include "shell/CCPopupFrameless.h"

#include <QVector>
#include <functional>

class CCMixInputVolSlider;
class QLabel;
class QPushButton;

// Chooses the sub-woofer channels: one button per output, at most profile.maxSubChannels of them
// newly selected. The popup sends nothing; the caller reads getSubChannels after an accepted run.
class ModelBassSetting : public CCPopupFrameless
{
    Q_OBJECT
public:
    ModelBassSetting(const ModelProfile& profile, int mask, QWidget* parent = nullptr);

    int getSubChannels() const { return m_mask; }
    const QVector<QPushButton*>& channelButtons() const { return m_chnBtns; }
    QPushButton* okButton() const { return m_okBtn; }
    QLabel* promptLabel() const { return m_prompt; }

public slots:
    void onBtnChnClicked(bool flag);
    void onBtnOkClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ModelProfile& m_profile;
    QLabel* m_prompt;
    QVector<QPushButton*> m_chnBtns;
    QPushButton* m_okBtn;
    int m_mask;
};

// The input mixer: one cell per output and source row with that output's mix level of the row's
// input. Only the rows of the current music source's group are bright; their cells are editable
// where the output's mixer switch routes the input.
class ModelInputVol : public CCPopupFrameless
{
    Q_OBJECT
public:
    ModelInputVol(const ModelProfile& profile, int source, QWidget* parent = nullptr);

    // Loads every cell from LivePresetImage and refreshes which rows can be edited.
    void setVolMatrix();
    CCMixInputVolSlider* cell(int out, int row) const;
    QLabel* outputLabel(int out) const { return m_outLabels.value(out); }
    QLabel* sourceLabel(int row) const { return m_srcLabels.value(row); }
    // Whether row's input belongs to the current source's group.
    bool isRowActive(int row) const;
    int rowCount() const;
    int source() const { return m_source; }
    // The input (0-based source bit) a row stands for, -1 for none.
    int inputOfRow(int row) const;

signals:
    void inputVol(int ch, int src, int dB);

public slots:
    void onVoldBforUsb(int dB);

protected:
    // The input row stands for under the music source; by default row j is input j. A subclass
    // that overrides it calls retranslate() from its own constructor.
    virtual int rowInput(int row) const;
    void retranslate();

    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refreshRows();

    const ModelProfile& m_profile;
    QVector<CCMixInputVolSlider*> m_cells; // row by row of outputs: index out x sources + src
    QVector<QLabel*> m_outLabels;
    QVector<QLabel*> m_srcLabels;
    int m_source;
};

// Registers a model's two popups with the scene-and-misc panel's table under profile.modelBit.
// makeBass and makeMix build the model's own popup classes (without parent).
void registerProfilePopups(const ModelProfile& profile, const std::function<ModelBassSetting*(int mask)>& makeBass,
    const std::function<ModelInputVol*(int source)>& makeMix);

// The same for a model's own popup classes, Bass(int mask) and Mix(int source).
template <class Bass, class Mix> bool registerModelPopups(const ModelProfile& profile)
{
    registerProfilePopups(
        profile, [](int mask) -> ModelBassSetting* { return new Bass(mask); },
        [](int source) -> ModelInputVol* { return new Mix(source); });
    return true;
}
