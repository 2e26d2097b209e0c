#pragma once

#include <QPixmap>
#include <QWidget>

namespace tovek {

// The tool bar's band: its picture repeated from the top-left corner until the band is covered.
class ToolBarBand final : public QWidget
{
public:
    explicit ToolBarBand(QWidget *parent = nullptr);

    void SetTile(const QPixmap &tile);
    const QPixmap &Tile() const { return tile_; }
    // How many copies of the picture the last paint drew (0 for an empty picture).
    int LastTileCount() const { return lastTileCount_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap tile_;
    int lastTileCount_ = 0;
};

// The loading panel's picture, turning while the panel is in view.
class LoaderImage final : public QWidget
{
public:
    explicit LoaderImage(QWidget *parent = nullptr);
    void SetRunning(bool running);
    bool IsRunning() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    QPixmap picture_;
    int timerId_ = 0;
    int angle_ = 0;
};

} // namespace tovek
