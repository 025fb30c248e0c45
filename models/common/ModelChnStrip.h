#pragma once

#include "controls/SourceNameLists.h"
#include "models/common/ModelProfile.h"
#include "models/common/WindowTies.h"

#include <QVector>
#include <QWidget>
#include <functional>

class CCChnBtn;
class CCChnVolSlider;
class CCDelayUnitBtn;
class HeadCaption;
class QLabel;
class QLineEdit;
class QPushButton;
class RowCaption;
class SourceNamesLabel;

// The strip of one output channel: name button, level box and fader, solo, mute, phase and link
// buttons, delay box with its unit, and the input-source area. Every user action leaves as a
// signal carrying the strip's 0-based output channel; the device's state comes in through the
// setters, which send nothing. Counts, sources, captions and colours come from the profile.
// The outputs whose EQ and crossover would change if from's tuning spread over the set it would
// be tied to with pair bridgePair bridged too (-1: no other) and links as the link words (empty:
// as they stand). The window answers it, so that a question names every output it overwrites.
using TuningChanges = std::function<QVector<int>(int from, int bridgePair, const QVector<quint16>& links)>;
// What a link click of output ch makes (WindowTies::linkClick): the ties decide the words.
using LinkPlanner = std::function<LinkClick(int ch, bool on, bool chIsCurrent, int current)>;

class ModelChnStrip : public QWidget
{
    Q_OBJECT
public:
    ModelChnStrip(const ModelProfile& profile, QWidget* parent = nullptr);

    const ModelProfile& profile() const { return m_profile; }

    // Setters (the pair panels call them).
    void setChannel(int ch);
    void setChnName(const QString& name);
    void setActived();
    void setCurChn(int ch) { m_curChn = ch; }
    void setBridge(bool bridged);
    void setDelay(int samples);
    void setDelaySync(int ch, int samples);
    void setUnit(int unit);
    void setChnMute(uint mask);
    void setMuteSync(int ch, bool on);
    void setSolo(bool on);
    void setSoloSync(int ch, bool on);
    void setSoloFlash(bool on, bool reset);
    void setSrc(uint flags);
    void setSrcSync(int ch, uint flags);
    // groups[0] the sub-woofer mask, then the delay-group masks.
    void setGroups(const int* groups);
    void setPhase(uint mask);
    void setPhaseSync(int ch, bool on);
    void setDb(double dB);
    void setDbSync(int ch, double dB);
    // Shows the link words 0 to linkWords - 1 (the strip keeps none of them).
    void setLinkFlag(const QVector<quint16>& words);
    void setLinkPlanner(LinkPlanner plan) { m_linkPlanner = std::move(plan); }

    // State, for the panels and the tests.
    int channel() const { return m_chn; }
    int curChn() const { return m_curChn; }
    int unit() const { return m_unit; }
    int delay() const { return m_delay; }
    // What the delay field shows for samples held: the field's range holds it.
    int delayShownFor(int samples) const { return clampDelay(samples); }
    double dBValue() const { return m_dBValue; }
    uint srcFlags() const { return m_srcFlags; }
    bool isActived() const { return m_actived; }
    // The output whose link colour the link button shows, -1 when it shows none.
    int linkShown() const { return m_linkShown; }
    const SourceNameLists& srcLists() const { return m_srcLists; }
    // The level as the box shows it: "OFF" at -60 dB and below, else "-12.5dB".
    QString levelText(double dB) const;

    QLineEdit* dBEdit() const { return m_dB; }
    QLineEdit* delayEdit() const { return m_delayln; }
    CCChnBtn* chnBtn() const { return m_chnBtn; }
    CCChnVolSlider* slider() const { return m_slider; }
    QPushButton* soloBtn() const { return m_soloBtn; }
    QPushButton* muteBtn() const { return m_muteBtn; }
    QPushButton* phaseBtn() const { return m_phaseBtn; }
    QPushButton* linkBtn() const { return m_link; }
    QPushButton* srcSelectBtn() const { return m_srcSelect; }
    CCDelayUnitBtn* unitBtn() const { return m_delayUnits; }
    // The label that shows the selected names of caption i of the profile.
    QLabel* sourceLabel(int caption) const;
    QLabel* captionLabel(int caption) const;
    // The caption before the source button.
    QLabel* sourceHeadCaption() const;

    // The short form of source names as the labels list them, in display order: "高1" -> "1",
    // "光左" -> "左", "AUX12" -> "12".
    static QStringList shortSourceNames(QStringList names);

signals:
    void channelChangeActive();
    void chnBtnDisActive();
    void bridgeShow();
    void unitChange(int u);
    void dBchange(double dB);
    void chNameEdit(char* name);
    void srcChange(int ch, int flgs);
    void phaseChange(int ch, int flg);
    void muteChange(int ch, int flg);
    void soloChange(int ch, int flg);
    void ChdBchangeForUsb(int ch, double dB);
    void delayChangeForUsb(int ch, int samples, int delt);
    void linkGroupChangeByUI(int sendch, const QVector<quint16>& words);

public slots:
    void onSelectSrcInputBox();
    void onChannelSelect(bool check);
    void onScaleAdjusted(double scale);
    void onSoloBtnClicked(bool checked);
    void onMuteBtnClicked(bool checked);
    void onChnDisActive();
    void onBridgeSlot(bool flg);
    void onMusicSrcChange(int index);
    void onBtnPhaseClick(bool flg);
    void onBtnLinkClick(bool flg);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The debug-line stem of this strip's class, such as "Kitechn::".
    QString logName(const char* method) const;

private slots:
    void onChangeDb();
    void onDelayChange();
    void onChnNameEdited(char* name);

private:
    void buildLayout();
    void retranslate();
    void showDelay();
    // Into 0 to the model's delay limit.
    int clampDelay(int samples) const;
    void stepLevel(bool up);
    void stepDelay(bool up);
    void updateSrcLabels(uint flags);
    void scheduleRowFit();
    void fitSourceRows();
    int wholeRowPixelSize() const;
    void setRowPixelSize(int px);
    void showSrcNames(SourceNamesLabel* label, const QStringList& list);
    QStringList captionList(int caption) const;
    SourceNameLists allSourceLists() const;
    void setLinkStyle(int mainChn); // -1 the default look
    QString outputName(int ch) const;
    // A text of the strip in the model's words (see ModelProfile::translate).
    QString ownText(const char* text) const;

    const ModelProfile& m_profile;
    QLineEdit* m_dB = nullptr;
    QLineEdit* m_delayln = nullptr;
    CCChnBtn* m_chnBtn = nullptr;
    QStringList m_srcNames;
    SourceNameLists m_srcLists;
    CCChnVolSlider* m_slider = nullptr;
    QPushButton* m_soloBtn = nullptr;
    QPushButton* m_muteBtn = nullptr;
    QPushButton* m_phaseBtn = nullptr;
    QPushButton* m_link = nullptr;
    QPushButton* m_srcSelect = nullptr;
    HeadCaption* m_srcCaption = nullptr;
    QVector<RowCaption*> m_captionLabels;
    QVector<SourceNamesLabel*> m_srcValueLabels;
    // The line of the source area each caption stands in.
    QVector<int> m_captionLines;
    CCDelayUnitBtn* m_delayUnits = nullptr;
    int m_chn = 0;
    int m_unit = 0;
    int m_delay = 0;
    bool m_actived = false;
    bool m_rowFitPending = false;
    // The size this strip's source rows need (see wholeRowPixelSize), once fitted.
    int m_wholeRowPx = 0;
    bool m_wholeRowPxKnown = false;
    double m_dBValue = 0.0;
    uint32_t m_srcFlags = 0;
    int m_linkShown = -1;
    int m_curChn = 0;
    LinkPlanner m_linkPlanner;
};
