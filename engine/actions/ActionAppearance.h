#pragma once

#include "actions/ActionInterval.h"
#include "base/Types.h"

namespace cocos2d {

// Blinks: visible = frac(t × blinks) > 0.5 (in slices of 1 / blinks); the
// visibility the node had is restored at stop.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    bool initWithDuration(float duration, int blinks);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

private:
    int blinks_ = 0;
    bool originalVisible_ = true;
};

// Fades to an opacity: opacity = start + (end - start) × t.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    uint8_t to_ = 0;
    uint8_t from_ = 0;
};

// Fades to 255; its reverse is a FadeOut (or a copy of the action set for
// it, which it holds as an inner action).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    ~FadeIn() override;
    void setReverseAction(FadeTo* action);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    void appendInners(std::vector<const Action*>& inners) const override;

private:
    FadeTo* reverseAction_ = nullptr;
};

// Fades to 0; its reverse is a FadeIn (or a copy of the action set for it,
// which it holds as an inner action).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    ~FadeOut() override;
    void setReverseAction(FadeTo* action);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    void appendInners(std::vector<const Action*>& inners) const override;

private:
    FadeTo* reverseAction_ = nullptr;
};

// Tints to a colour: colour = start + (end - start) × t per component.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue);

    TintTo* clone() const override;
    TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    Color3B to_;
    Color3B from_;
};

// Tints by signed deltas: colour = start + delta × t per component, held
// within 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    int16_t delta_[3] = {0, 0, 0};
    Color3B from_;
};

} // namespace cocos2d
