#pragma once
// The splash screen shown while the project opens: the banner, and below it a white band
// framed on three sides with the text "NUV verkenner start op".
#include "framework/bitmap.h"
#include "framework/window.h"

class SplashScreen : public CWnd {
public:
    // A borderless window of the banner's width and its height plus 40, centred over the
    // parent when that is visible, else on the screen. FALSE when the banner is missing.
    BOOL Create(CWnd* parent);

protected:
    int OnCreate() override;
    void OnPaint(QPainter& painter) override;

private:
    CBitmap m_bitmap;
};

// Shows a splash screen while it lives.
class SplashHolder {
public:
    explicit SplashHolder(CWnd* parent);
    ~SplashHolder();
    SplashHolder(const SplashHolder&) = delete;
    SplashHolder& operator=(const SplashHolder&) = delete;
    SplashScreen* Splash() const { return m_splash; }

private:
    SplashScreen* m_splash = nullptr;
};
