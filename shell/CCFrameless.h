#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

class CCBottomBar;
class CCTitleBar;
class QScrollArea;

// The frameless base of every model main window: 800 x 600, dragged by its title bar, resized at
// its left, right and bottom edges and bottom corners. Carries the title bar and the bottom bar,
// relays their requests as its own signals, and offers the setters through which a model window
// shows what the device reports. The virtual slots are the model windows' to override.
// Shown on a screen whose available area is smaller than the window (and wide enough for its title
// bar's content), the window takes the area and everything below its title bar scrolls, at the
// size it was laid out for. Moved to another screen, it is fitted to that one.
class CCFrameless : public QWidget
{
    Q_OBJECT
public:
    enum ResizeMode { NoResize = 0, ResizeSide = 1, ResizeBottom = 2, ResizeCorner = 3 };

    explicit CCFrameless(QWidget* parent = nullptr);

    CCTitleBar* titleBar() const { return m_titleBar; }
    CCBottomBar* bottomBar() const { return m_bottomBar; }
    int resizeMode() const { return m_resizeMode; }
    bool srcFromDevice() const { return m_srcFromDevice; }

    void setModelName(QString name);
    void setMusicSrcList(QStringList names);
    void updateMusicSrcNames(QStringList names);
    void setMusicSrc(int index);
    // A source the unit reports that the model does not list: shown by its number, sent nowhere.
    void showUnlistedMusicSrc(int code);
    void setMixDb(int value);
    void setHLThres(int db);
    void setAuxThres(int db);
    void setOptThres(int db);
    void setDevMute(int value);
    void setPowerSave(int word);
    void setSceneEditable(bool editable);
    void setSceneName(int i, QString name);
    void setCurPreset(int n);
    void notifyPasswordValid(bool valid);
    void showUpgradeTips();
    void setFwVersion(QString version);
    void setBottomBarGeometry(int x, int y, int w, int h);
    int titleBarHeight() const;
    int bottomBarHeight() const;

    // The size the window's widgets are laid out for: this, or larger where the screen is too
    // small for it. A minimum bounds the window too, as far as the screen allows.
    void setLayoutSize(const QSize& size, bool isMinimum);
    // The size to lay the widgets out in: the window's, or the scrolled body's.
    QSize layoutSize() const;
    // Where the widgets below the title bar live, at the window's coordinates (the title bar's
    // band included): the window, or the body that scrolls below the title bar.
    QWidget* panelParent() const;
    // Painted behind the scrolled widgets, as the window paints behind its own.
    void setBodyColor(const QColor& color);
    // Null until the window was shown on a screen too small for it.
    QScrollArea* scroller() const { return m_scroller; }

signals:
    void windowChange();
    void usbLinked(bool flg);
    void windowClose();
    void resetDSP();
    // 3 bytes allocated by the sender, freed by the final receiver.
    void powerAndMute(unsigned char* data);
    void mixDb(int db);
    void updateFire(QString fileName);
    void updateRequest();
    void autoUpgradeSwitch(bool on);
    void loadSingleSceneOnDsp(int scene);
    void saveSingleScenToDsp(int scene);
    // The name is valid only during the emission.
    void setSingleScenName(char* name, int scene);
    void deleteSingleSceneOnDsp(int scene);
    void saveMultiSceneToPc(QString filename);
    void loadMultiSceneInPc(QString filename);
    void sceneNameChangedfromEnv(int sn, QString name);
    void saveMultiSceneToPcFrames(int num);
    void loadMultiSceneInPcFrames(int num);
    void sceneDeleteFinish();
    void saveSingleSceneInPcFinish();
    void HLThresDb(int db);
    void AuxThresDb(int db);
    void OptThresDb(int db);
    void setDeviceSN(char* name);
    void loadingSceneProgess(int value);
    void passwordValid(bool valid);

public slots:
    void OncloseSlot();
    void OnMaxSlot();
    void OnMinSlot();
    void onSubWidgetEnter();

    // Base bodies only log; the model windows override them.
    virtual void fetchNewUpgrade(QString type = QStringLiteral("fw"));
    virtual void onChangePresetPwd(uchar id, uchar enable, QString pwd);
    virtual void onReadPresetPwd(int id);
    virtual void onCheckPwdValid(QString pwd);
    virtual void onSaveMultiSceneToPc(QString filename);
    virtual void onLoadMultiSceneInPc(QString filename);
    virtual void onSaveSingleSceneToPc(QString filename);
    // True when the recall went ahead (and, unless read-only, its tuning was read).
    virtual bool onLoadSingleSceneOnDsp(int scene, bool readOnly);
    virtual void onLoadSingleSceneInPc(QString filename);
    virtual void onSetSingleSceneName(char* name, int scene);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    CCTitleBar* m_titleBar;
    CCBottomBar* m_bottomBar;
    // Set when the device reported the source; the window's source slot clears it and does not
    // send that change back.
    bool m_srcFromDevice = false;

private:
    void updateCursorShape(QPoint pos);
    void endResize(QEvent* event);
    // The window's size with every widget at its laid-out size.
    QSize neededSize() const;
    // A window larger than the area takes the area's size, its widgets scrolling.
    void fitToArea(const QRect& area);
    bool canFit(const QRect& area);
    void scrollBelowTitleBar();
    void placeScroller();

    int m_resizeMode = NoResize;
    QPoint m_pressPos;
    QPoint m_windowPosAtPress;
    QPoint m_globalPosAtPress;
    QScrollArea* m_scroller = nullptr;
    QWidget* m_panels = nullptr;
    QColor m_bodyColor;
    // The minimum the window was laid out with; invalid where it was given none.
    QSize m_layoutMinimum;
    // Where maximise found a window larger than the screen, which it fitted to the area instead;
    // invalid while it is not so fitted.
    QRect m_beforeFitting;
};
