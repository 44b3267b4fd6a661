// The body plans that are not humanoid, the humanoid monsters' looks, and the
// dispatch from a placed strip's figure to its painter. Drawn in a cell of 80
// layout units (scaled to the cell), feet on the ground line near unit 74.
#include <cmath>
#include <cstring>

#include "tools/datagen/Brush.h"
#include "tools/datagen/FigureArt.h"
#include "tools/datagen/Noise.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// Turns layout units into canvas pixels. Painters put points through At and sizes through R. Built
// from a cell and a scale alone it stands upright and unmoved, which PaintCreature uses for
// figures that must not tumble with their pose.
struct Pen {
    CellArea cell;
    // Pixels for one layout unit, taken from the cell's width and used for both axes: a cell 160
    // wide gives 2.
    float u;
    // Radians, turned about (40,44) and not about the feet.
    float spin = 0;
    // In layout units, added after the turn, so it moves along the canvas axes however far the
    // figure is spun. A positive y moves it down.
    Vec2 shift{0, 0};
    float flipX = 1;  // across the cell's middle, for a turn
    // The order matters: mirror about x 40, spin about (40,44), shift, then scale into the cell.
    // With a spin of kPi and a shift of 6 down, the ground point (40,74) goes to (40,14) and ends
    // at (40,20), feet in the air.
    Vec2 At(Vec2 p) const {
        p.x = 40 + (p.x - 40) * flipX;
        const Vec2 q = Rotate(p - Vec2{40, 44}, spin) + Vec2{40, 44} + shift;
        return {cell.x + q.x * u, cell.y + q.y * u};
    }
    // Sizes follow the scale but not flipX, so a turning creature's parts move together while each
    // keeps its thickness.
    float R(float r) const { return r * u; }
    // The common outline width, tied to the scale so that small and large cells look alike.
    float O() const { return 1.2f * u; }
};

// The width of a turning creature: it narrows, passes edge on and comes out
// facing the other way on the strip's last frames.
float TurnWidth(int frame, int frames) {
    // Leaves out both ends of the turn, since those are the standing poses. Three frames give k
    // 0.25, 0.5 and 0.75, and widths of about 0.8, -0.3 and -0.8. The size doesn't fall below 0.3,
    // which PaintGhost relies on when it divides by it.
    const float k = float(frame + 1) / float(frames + 1);
    const float c = std::cos(kPi * k);
    return (k < 0.5f ? 1.0f : -1.0f) * (0.3f + 0.7f * std::fabs(c));
}

// Translates a pose into the pen's spin, shift and width; a pose not named here leaves the pen
// upright. The defaults for frame and frames matter to GetUp and Turn alone. GetUp with three
// frames turns by 135, 90 and 45 degrees, stopping short of both lying and standing.
Pen MakePen(CellArea cell, Pose pose, float t, int frame = 0, int frames = 1) {
    Pen pen{cell, cell.w / 80.0f};
    // Upside down and 6 lower: a back at y 20 turns to y 68 and lands on 74, the ground line.
    if (pose == Pose::Stunned || pose == Pose::Dead) {
        pen.spin = kPi;
        pen.shift = {0, 6};
    }
    if (pose == Pose::Carried) pen.spin = kPi / 2;
    // The comma keeps both assignments under the one condition.
    if (pose == Pose::Bounce) pen.spin = kPi * 0.75f, pen.shift = {0, -6};
    // As t stops one frame short of 1, a full turn loops without showing the same angle twice. The
    // two tumbles below start from an offset angle, and the second turns the other way.
    if (pose == Pose::Spin) pen.spin = 2 * kPi * t;
    if (pose == Pose::Tumble) pen.spin = 2 * kPi * t + kPi / 6;
    if (pose == Pose::TumbleBack) pen.spin = -2 * kPi * t - kPi / 4;
    // Rolling back onto its feet.
    if (pose == Pose::GetUp)
        pen.spin = kPi * (1.0f - float(frame + 1) / float(frames + 1)), pen.shift = {0, 3};
    if (pose == Pose::Turn) pen.flipX = TurnWidth(frame, frames);
    return pen;
}

// A puff of smoke or steam.
void Puff(Canvas& c, const Pen& p, Vec2 at, float r, Color colour) {
    // Four balls 1.7 radians apart, a little over a quarter turn, so the cluster looks uneven. The
    // puff reaches about 1.15 r from its middle sideways, which counts when it is placed near a
    // cell's edge.
    for (int k = 0; k < 4; ++k)
        Ball(c, p.At(at + Vec2{std::cos(k * 1.7f) * r * 0.6f, std::sin(k * 1.7f) * r * 0.5f}), p.R(r * 0.55f),
             colour, p.R(0.6f));
}

// The position and r are in layout units. A stunned eye is a cross in the iris colour, without the
// white. Otherwise the pupil sits 0.3 r to the right, the way these creatures face, and the glint
// comes last to lie on top.
void Eye(Canvas& c, const Pen& p, Vec2 at, float r, Color iris = Rgb(0x181010), bool stunned = false) {
    if (stunned) {
        Line(c, p.At(at + Vec2{-r, -r}), p.At(at + Vec2{r, r}), p.R(0.6f), iris);
        Line(c, p.At(at + Vec2{-r, r}), p.At(at + Vec2{r, -r}), p.R(0.6f), iris);
        return;
    }
    Ball(c, p.At(at), p.R(r * 1.6f), Rgb(0xfaf6ee), p.R(0.7f));
    Dot(c, p.At(at + Vec2{r * 0.3f, 0}), p.R(r * 0.8f), iris);
    Dot(c, p.At(at + Vec2{0, -r * 0.4f}), p.R(r * 0.3f), Rgb(0xffffff));
}

// --- Snakes -----------------------------------------------------------------
void PaintSnake(Canvas& c, const Pen& p, Pose pose, float t, int frame, bool cobra) {
    const Color body = cobra ? Rgb(0xb07a30) : Rgb(0x3a9a3a);
    const Color belly = cobra ? Rgb(0xf0d080) : Rgb(0xd8e070);
    const bool attack = pose == Pose::Attack;
    // Walking runs a quarter wave ahead, so its frames don't repeat the resting frames of the same
    // number.
    const float phase = 2 * kPi * t + (pose == Pose::Walk ? kPi / 2 : 0.0f);
    // An attack throws the head forward a step each frame, a spit draws it back. The head takes
    // 0.6 of this: on frame 2 the attack moves it 7.2 units right, the spit 2.4 left.
    const float lunge = attack ? 6.0f * frame : (pose == Pose::Spit ? -2.0f * frame : 0.0f);
    // Body from tail to neck as overlapping balls on a wave.
    for (int i = 0; i <= 14; ++i) {
        // k runs from 0 at the tail to 1 at the neck. The balls grow from 3 to 7 units with it,
        // and the factor 1 - k flattens the wave, so the last ball rests at (52,70) in each frame
        // and stays joined to the fixed neck.
        const float k = i / 14.0f;
        const float x = 12 + 40 * k;
        const float y = 70 - 2.5f * std::sin(phase + k * 7) * (1 - k);
        // Every third ball is darker, which gives the body its bands.
        Ball(c, p.At({x, y}), p.R(3 + 4 * k), Mix(body, Darker(body, 0.2f), (i % 3) == 0 ? 1.0f : 0.0f),
             p.O());
    }
    // The neck doesn't move. The limb between it and the head stretches as the head lunges.
    const Vec2 neck{52, 66};
    const Vec2 head{58 + lunge * 0.6f, 52 - (attack ? 2.0f : 0.0f)};
    Limb(c, p.At(neck), p.At(head + Vec2{-3, 4}), p.R(6.5f), body, p.O());
    // The hood lies over the neck and under the belly stripe and head, so it must be drawn between
    // them.
    if (cobra) TurnedOval(c, p.At(head + Vec2{-5, 6}), {p.R(8), p.R(12)}, 0.2f, Darker(body, 0.1f), p.O());
    Limb(c, p.At(neck + Vec2{2, -2}), p.At(head + Vec2{-2, 6}), p.R(3), belly, 0);
    TurnedOval(c, p.At(head), {p.R(9), p.R(6.5f)}, 0.1f, body, p.O());
    Eye(c, p, head + Vec2{2, -2}, 1.6f, Rgb(0xd02010), pose == Pose::Stunned);
    // The mouth opens from the attack's second frame on; the first is the wind-up. With the mouth
    // shut the tongue flicks instead, its tip moving 2 units between odd and even frames.
    if (attack && frame > 0) {
        Poly(c, {p.At(head + Vec2{5, 1}), p.At(head + Vec2{14, -2}), p.At(head + Vec2{14, 6})}, Rgb(0x701020),
             p.R(0.8f));
        Line(c, p.At(head + Vec2{7, 2}), p.At(head + Vec2{16, 3}), p.R(0.7f), Rgb(0xe03050));
    } else {
        Line(c, p.At(head + Vec2{8, 2}), p.At(head + Vec2{13, 1 + (frame % 2) * 2.0f}), p.R(0.6f),
             Rgb(0xe03050));
    }
    if (pose == Pose::Spit) {
        // The hood spread wide and a spray of venom.
        Poly(c, {p.At(head + Vec2{5, 1}), p.At(head + Vec2{12, -1}), p.At(head + Vec2{12, 5})}, Rgb(0x701020),
             p.R(0.7f));
        // One more drop each frame, every one 6 units further out and a little smaller: the third
        // sits 27 units ahead of the head with a radius of 1.4.
        for (int k = 0; k <= frame; ++k)
            Ball(c, p.At(head + Vec2{15.0f + 6 * k, 1.0f + 2 * k}), p.R(2.2f - 0.4f * k), Rgb(0x90e040),
                 p.R(0.5f));
    }
}

// --- Spiders ----------------------------------------------------------------
void PaintSpider(Canvas& c, const Pen& p, Pose pose, float t, int frame, float size, Color body, Color mark,
                 bool thread) {
    // The body, legs, eyes and silk are laid out around one centre and scaled by size. The body
    // faces right, with the abdomen on the left.
    const float phase = 2 * kPi * t;
    const bool hanging = pose == Pose::Hang || thread;
    // The centre sits high on a thread, low for a crawl and between them otherwise; the rest
    // follows from it.
    const Vec2 centre{40, hanging ? 34.0f : (pose == Pose::Crawl ? 61.0f : 58.0f)};
    // The thread runs from the top of the cell and goes down first, so the body covers its lower
    // end.
    if (hanging) Line(c, p.At({40, 0}), p.At(centre + Vec2{0, -8 * size}), p.R(0.6f), Rgb(0xf0f0f0, 0.8f));
    const bool jump = pose == Pose::Jump || pose == Pose::Attack;
    // Eight legs of two limbs each, drawn before the body so that it hides where they join. The
    // left-hand legs are darker.
    for (int side = 0; side < 2; ++side)
        for (int leg = 0; leg < 4; ++leg) {
            const float dir = side == 0 ? 1.0f : -1.0f;
            const float spread = jump ? 1.3f : 1.0f;
            // Added to the knee's height, where a negative value lifts it. The legs beat out of
            // step by 1.3 radians. A throw raises the first pair, a fall raises all the legs, and
            // a crouch lowers them.
            const float wiggle = std::sin(phase + leg * 1.3f + side) * (pose == Pose::Crawl ? 6.0f : 3.0f) +
                                 (pose == Pose::Throw && leg == 0 ? -8.0f : 0.0f) +
                                 (pose == Pose::Fall ? -7.0f : 0.0f) + (pose == Pose::Crouch ? 4.0f : 0.0f);
            const Vec2 root = centre + Vec2{dir * (2 + leg * 1.5f) * size, 2 * size};
            const Vec2 knee =
                root + Vec2{dir * (10 + leg * 2) * size * spread, (-9 + leg * 2 + wiggle) * size};
            // The foot hangs from the knee, so it follows the wiggle. At size 1, standing with no
            // wiggle, the first right leg goes from (42,60) over a knee at (52,51) to a foot at
            // (57,65).
            const Vec2 foot = knee + Vec2{dir * (5 + leg) * size * spread, (14 - leg) * size};
            const Color col = side == 0 ? body : Darker(body, 0.25f);
            Limb(c, p.At(root), p.At(knee), p.R(1.6f * size), col, p.O());
            Limb(c, p.At(knee), p.At(foot), p.R(1.3f * size), col, p.O());
        }
    Ball(c, p.At(centre + Vec2{-5 * size, -2 * size}), p.R(11 * size), body, p.O());
    Dot(c, p.At(centre + Vec2{-6 * size, -4 * size}), p.R(3.5f * size), mark);
    // The front part overlaps the abdomen and is a shade lighter, which keeps the two apart.
    Ball(c, p.At(centre + Vec2{7 * size, 1 * size}), p.R(7 * size), Lighter(body, 0.08f), p.O());
    const bool stunned = pose == Pose::Stunned;
    Eye(c, p, centre + Vec2{9 * size, -1 * size}, 1.5f * size, Rgb(0xe02020), stunned);
    Eye(c, p, centre + Vec2{12 * size, 1 * size}, 1.1f * size, Rgb(0xe02020), stunned);
    if (pose == Pose::Attack)
        Taper(c, p.At(centre + Vec2{12 * size, 4 * size}), p.At(centre + Vec2{16 * size, 9 * size}),
              p.R(1.5f * size), p.R(0.3f), Rgb(0xf0e0d0), p.R(0.6f));
    if (pose == Pose::Web || pose == Pose::Throw) {
        // Silk drawn from the spinnerets into a ball of web.
        const Vec2 tail = centre + Vec2{-15 * size, 2 * size};
        // While spinning, the web's middle sinks 3 units a frame; in a throw it hangs at a fixed
        // 12. Both are scaled by size.
        const Vec2 ball = tail + Vec2{-4 * size, (pose == Pose::Web ? 4.0f + 3 * frame : 12.0f) * size};
        Line(c, p.At(tail), p.At(ball), p.R(0.6f), Rgb(0xf4f4f4, 0.9f));
        // Three thin rings that grow together: radii 1, 2 and 3 on the first frame, 3, 4 and 5 on
        // the third. The bounds add 2 units of room around the widest, since a box too tight would
        // cut its line. A throw shows the thread alone.
        if (pose == Pose::Web)
            for (int k = 0; k < 3; ++k)
                c.Fill(
                    BoundsOf(p.At(ball), p.At(ball), p.R((3 + frame) * size + 2)),
                    [=](Vec2 q) {
                        return std::fabs(SdCircle(q, p.At(ball), p.R((1 + k + frame) * size))) - p.R(0.4f);
                    },
                    [](Vec2, float) { return Rgb(0xf4f4f4, 0.9f); });
    }
}

// --- Flyers -----------------------------------------------------------------
void PaintBat(Canvas& c, const Pen& p, Pose pose, float t, Color body, Color wing, float size) {
    // A hanging bat is a different drawing from a flying one: it ends in its own return, and the
    // code after it is for the open wings.
    const bool hang = pose == Pose::Hang || pose == Pose::Wake;
    const Vec2 centre{40, hang ? 24.0f : 40.0f};
    if (hang) {
        // Wings folded round the body as one oval, with the head drawn 12 units below it because
        // the bat hangs upside down. Ears point down and feet reach up for the same reason.
        Oval(c, p.At(centre), {p.R(8 * size), p.R(13 * size)}, wing, p.O());
        Ball(c, p.At(centre + Vec2{0, 12 * size}), p.R(6 * size), body, p.O());
        Poly(c, {p.At(centre + Vec2{-4, 16}), p.At(centre + Vec2{-6, 23}), p.At(centre + Vec2{-1, 18})}, body,
             p.O());
        Poly(c, {p.At(centre + Vec2{4, 16}), p.At(centre + Vec2{6, 23}), p.At(centre + Vec2{1, 18})}, body,
             p.O());
        Line(c, p.At(centre + Vec2{-2, -13}), p.At(centre + Vec2{-2, -18}), p.R(1), Ink());
        Line(c, p.At(centre + Vec2{2, -13}), p.At(centre + Vec2{2, -18}), p.R(1), Ink());
        // The wing's tip moves out by 12 units as t goes from 0 to 1, so 3 units a frame in a
        // strip of four.
        if (pose == Pose::Wake) {
            // One wing peeled back and an eye open.
            Poly(c,
                 {p.At(centre + Vec2{6, -6}), p.At(centre + Vec2{14 + 3.0f * t * 4, 2}),
                  p.At(centre + Vec2{6, 8})},
                 Darker(wing, 0.15f), p.O());
            Eye(c, p, centre + Vec2{2, 10 * size}, 1.2f, Rgb(0xe02020));
        }
        return;
    }
    // A positive value raises the wings. The first joint takes the whole of it, the tip 0.6 and
    // the trailing point 0.2, while the points near the body stay put, so the wing bends instead
    // of turning as a stiff board.
    const float flap = std::sin(2 * kPi * t) * 14 * size;
    for (int side = -1; side <= 1; side += 2) {
        const float s = float(side);
        Poly(c,
             {p.At(centre + Vec2{s * 4, -2}), p.At(centre + Vec2{s * 18 * size, -8 - flap}),
              p.At(centre + Vec2{s * 30 * size, -2 - flap * 0.6f}),
              p.At(centre + Vec2{s * 24 * size, 4 - flap * 0.2f}), p.At(centre + Vec2{s * 17 * size, 2}),
              p.At(centre + Vec2{s * 10 * size, 7})},
             side < 0 ? Darker(wing, 0.2f) : wing, p.O());
    }
    // The body comes after the wings to cover their roots.
    Oval(c, p.At(centre), {p.R(8 * size), p.R(9 * size)}, body, p.O());
    Poly(c, {p.At(centre + Vec2{-5, -6}), p.At(centre + Vec2{-4, -14}), p.At(centre + Vec2{-1, -7})}, body,
         p.O());
    Poly(c, {p.At(centre + Vec2{5, -6}), p.At(centre + Vec2{4, -14}), p.At(centre + Vec2{1, -7})}, body,
         p.O());
    Eye(c, p, centre + Vec2{-3, -1}, 1.2f, Rgb(0xe02020), pose == Pose::Stunned);
    Eye(c, p, centre + Vec2{3, -1}, 1.2f, Rgb(0xe02020), pose == Pose::Stunned);
    // Two small fangs without an outline, which would swallow them at this size.
    Poly(c, {p.At(centre + Vec2{-2, 4}), p.At(centre + Vec2{-1, 7}), p.At(centre + Vec2{0, 4})},
         Rgb(0xffffff), 0);
    Poly(c, {p.At(centre + Vec2{2, 4}), p.At(centre + Vec2{1, 7}), p.At(centre + Vec2{0, 4})}, Rgb(0xffffff),
         0);
}

void PaintInsect(Canvas& c, const Pen& p, Pose pose, float t, float size, Color a, Color b, bool stripes,
                 bool crown, bool stinger) {
    // A jump is shown by height alone, 12 units up; the parts below hang on this centre.
    const Vec2 centre{40, pose == Pose::Jump ? 30.0f : 42.0f};
    const float flap = std::sin(2 * kPi * t * 2);
    // Both wings lie behind the body. The second sits 4 units further back and is tilted 0.4
    // radians more, so the pair can be told apart.
    for (int side = 0; side < 2; ++side)
        TurnedOval(c, p.At(centre + Vec2{-2 - 4.0f * side, -10 * size}), {p.R(10 * size), p.R(5 * size)},
                   -0.6f - 0.5f * flap - 0.4f * side, Rgb(0xe0f0ff, 0.55f), p.R(0.8f));
    c.Shape(
        BoundsOf(p.At(centre), p.At(centre), p.R(16 * size)),
        [=](Vec2 q) {
            return SdEllipse(q, p.At(centre + Vec2{-5 * size, 2}), {p.R(12 * size), p.R(9 * size)});
        },
        a, p.O(), Ink());
    // Bands at 12, 6 and 0 units left of the centre, scaled by size. They are cut to the abdomen's
    // own ellipse, so this ellipse must match the one filled just above.
    if (stripes)
        for (int k = 0; k < 3; ++k) {
            const float x = centre.x - 12 * size + k * 6 * size;
            c.Fill(
                BoundsOf(p.At(centre), p.At(centre), p.R(16 * size)),
                [=](Vec2 q) {
                    const float e =
                        SdEllipse(q, p.At(centre + Vec2{-5 * size, 2}), {p.R(12 * size), p.R(9 * size)});
                    const float band = std::fabs(q.x - p.At({x, 0}).x) - p.R(1.6f * size);
                    // The larger of two distances is the overlap of two shapes. Adding one unit to
                    // the ellipse first keeps the stripe clear of the outline. The band compares x
                    // on the canvas, so it runs straight up and down there.
                    return std::max(e + p.R(1), band);
                },
                [=](Vec2, float) { return b; });
        }
    if (stinger)
        Poly(c,
             {p.At(centre + Vec2{-16 * size, 0}), p.At(centre + Vec2{-24 * size, 4}),
              p.At(centre + Vec2{-15 * size, 5})},
             Rgb(0x302010), p.R(0.6f));
    // The head takes the second colour, the same as the stripes.
    Ball(c, p.At(centre + Vec2{9 * size, -1}), p.R(6.5f * size), b, p.O());
    Eye(c, p, centre + Vec2{11 * size, -2}, 1.3f * size, Rgb(0x200808), pose == Pose::Stunned);
    for (int k = 0; k < 3; ++k)
        Limb(c, p.At(centre + Vec2{-6.0f + 5 * k, 9 * size}), p.At(centre + Vec2{-8.0f + 6 * k, 16 * size}),
             p.R(0.9f), Ink(), 0);
    // Five points make two spikes over the head; this is how the queen differs in shape from her
    // workers.
    if (crown)
        Poly(c,
             {p.At(centre + Vec2{6, -6 * size}), p.At(centre + Vec2{6, -12 * size}),
              p.At(centre + Vec2{9, -9 * size}), p.At(centre + Vec2{12, -13 * size}),
              p.At(centre + Vec2{13, -6 * size})},
             Rgb(0xf0c030), p.R(0.8f));
}

// --- Frogs and fish ---------------------------------------------------------
void PaintFrog(Canvas& c, const Pen& p, Pose pose, float t, int frame, float size, Color body, Color belly,
               bool fire) {
    const bool jump = pose == Pose::Jump;
    // A leap starts 10 units up and gains 6 with each frame. The centre carries it, so every part
    // rises together.
    const float lift = jump ? 10.0f + 6 * frame : 0.0f;
    const Vec2 centre{40, 62 - lift};
    const bool fuse = pose == Pose::Fuse;
    // The glow goes first to lie behind the frog. A burning fuse makes it stronger and 6 units
    // wider with each frame.
    if (fire || fuse)
        Glow(c, p.At(centre), p.R((30 + (fuse ? 6.0f * frame : 0.0f)) * size),
             Rgb(0xff7010, fuse ? 0.6f : 0.45f));
    // The body's growth before it bursts: 1.12, 1.22, 1.32 over the first three frames.
    const float swell = fuse ? 1.12f + 0.1f * frame : 1.0f;
    // In the air the hind legs trail behind as two limbs; on the ground they show as one folded
    // thigh.
    if (jump) {
        Limb(c, p.At(centre + Vec2{-8 * size, 4}), p.At(centre + Vec2{-22 * size, 14}), p.R(3.5f * size),
             Darker(body, 0.2f), p.O());
        Limb(c, p.At(centre + Vec2{-6 * size, 6}), p.At(centre + Vec2{-18 * size, 18}), p.R(3 * size), body,
             p.O());
    } else {
        Oval(c, p.At(centre + Vec2{-10 * size, 6 * size}), {p.R(9 * size), p.R(7 * size)},
             Darker(body, 0.15f), p.O());
    }
    // Crouching to leap: pressed flat, a little wider.
    const float squat = pose == Pose::Crouch ? 0.8f - 0.08f * frame : 1.0f;
    // The width is divided by squat and the height multiplied by it, so the frog spreads as it
    // flattens. At 0.8 and size 1 the body is 21.25 by 9.6, and its centre drops by 12 * 0.2 =
    // 2.4, so its underside stays 12 units below the centre and doesn't leave the ground.
    Oval(c, p.At(centre + Vec2{0, 12 * size * (1 - squat)}),
         {p.R(17 * size * swell / squat), p.R(12 * size * swell * squat)}, body, p.O());
    Oval(c, p.At(centre + Vec2{4 * size, 5 * size}), {p.R(10 * size), p.R(6 * size)}, belly, 0);
    if (fuse) {
        // Glowing cracks across the swollen back, brighter as the fuse burns down.
        for (int k = 0; k < 3 + frame; ++k) {
            // The cracks start at the upper left and step 0.7 radians over the back, three on the
            // first frame and one more on each later one. Their outer ends use swell, so they keep
            // up with the growing body.
            const float a = -2.6f + 0.7f * k;
            Line(c, p.At(centre + Vec2{std::cos(a) * 4 * size, std::sin(a) * 3 * size}),
                 p.At(centre + Vec2{std::cos(a) * 15 * size * swell, std::sin(a) * 10 * size * swell}),
                 p.R(1.2f), Rgb(0xfff070));
        }
    }
    Limb(c, p.At(centre + Vec2{10 * size, 6 * size}), p.At(centre + Vec2{13 * size, 12 * size}),
         p.R(2.5f * size), body, p.O());
    Ball(c, p.At(centre + Vec2{8 * size, -10 * size}), p.R(5 * size), body, p.O());
    // A blink replaces the eye with a dark line that sinks one unit a frame, as a lid closing.
    if (pose == Pose::Blink)
        Line(c, p.At(centre + Vec2{6 * size, (-11 + 1.0f * frame) * size}),
             p.At(centre + Vec2{12 * size, (-11 + 1.0f * frame) * size}), p.R(1.2f), Ink());
    else
        Eye(c, p, centre + Vec2{9 * size, -11 * size}, 2.0f * size, Rgb(0x181010), pose == Pose::Stunned);
    if (pose == Pose::Spit) {
        // Mouth thrown wide, a small frog tumbling out.
        Poly(c,
             {p.At(centre + Vec2{12 * size, -2 * size}), p.At(centre + Vec2{24 * size, -8 * size}),
              p.At(centre + Vec2{24 * size, 8 * size})},
             Rgb(0x802030), p.R(0.8f));
        // The small frog flies 2.5 units out and 3 up each frame, scaled by size, drawn over the
        // open mouth.
        Oval(c, p.At(centre + Vec2{(19 + 2.5f * frame) * size, (-2.0f - 3 * frame) * size}),
             {p.R(4.5f * size), p.R(3.2f * size)}, Rgb(0x40a040), p.R(0.6f));
    } else if (pose == Pose::Attack) {
        Poly(c,
             {p.At(centre + Vec2{12 * size, 0}), p.At(centre + Vec2{22 * size, -4 * size}),
              p.At(centre + Vec2{22 * size, 6 * size})},
             Rgb(0x802030), p.R(0.8f));
        // The tongue's root stays in the mouth, and its tip goes 5 units further each frame.
        Limb(c, p.At(centre + Vec2{16 * size, 1}), p.At(centre + Vec2{(24 + 5 * frame) * size, 1}),
             p.R(1.6f * size), Rgb(0xf06080), p.R(0.6f));
    } else {
        Line(c, p.At(centre + Vec2{6 * size, 2 * size}), p.At(centre + Vec2{16 * size, 0}), p.R(0.8f),
             Darker(body, 0.5f));
    }
    (void)t;
}

void PaintFish(Canvas& c, const Pen& p, Pose pose, float t, float size, Color body, Color fin, bool teeth) {
    const Vec2 centre{40, 44};
    // Moves the tail's outer points up and down; the body itself holds still.
    const float sway = std::sin(2 * kPi * t) * 5 * size;
    // The bones are a whole drawing of their own, and the return keeps the flesh from being
    // painted over them.
    if (pose == Pose::BoneSwim) {
        // A fish skeleton: the spine, its ribs and tail, the skull with its teeth.
        const Color bone = Rgb(0xeee6d2);
        // The spine is drawn twice, a wide dark line and a narrower pale one on top, which leaves
        // a dark edge on both sides. The order can't be swapped.
        Line(c, p.At(centre + Vec2{-22 * size, sway * 0.4f}), p.At(centre + Vec2{8 * size, 0}),
             p.R(1.6f * size), Ink());
        Line(c, p.At(centre + Vec2{-22 * size, sway * 0.4f}), p.At(centre + Vec2{8 * size, 0}),
             p.R(1.0f * size), bone);
        for (int k = 0; k < 5; ++k) {
            const float x = -14.0f + 4.5f * k;
            // Ribs are longest in the middle: 5, 6.5, 8, 6.5 and 5 units.
            const float h = 8.0f - std::fabs(k - 2.0f) * 1.5f;
            // Each rib goes up and down from the spine, its end 2 units nearer the tail.
            for (float side : {-1.0f, 1.0f})
                Line(c, p.At(centre + Vec2{x * size, 0}),
                     p.At(centre + Vec2{(x - 2) * size, side * h * size}), p.R(0.8f * size), bone);
        }
        Poly(c,
             {p.At(centre + Vec2{-20 * size, sway * 0.4f}), p.At(centre + Vec2{-28 * size, -8 * size + sway}),
              p.At(centre + Vec2{-26 * size, 8 * size + sway})},
             bone, p.O());
        Oval(c, p.At(centre + Vec2{12 * size, -1 * size}), {p.R(8 * size), p.R(7 * size)}, bone, p.O());
        Ball(c, p.At(centre + Vec2{13 * size, -3 * size}), p.R(2.4f * size), Rgb(0x201010), 0);
        for (int k = 0; k < 3; ++k)
            Poly(c,
                 {p.At(centre + Vec2{(14 + 2.5f * k) * size, 3 * size}),
                  p.At(centre + Vec2{(16 + 2.5f * k) * size, 3 * size}),
                  p.At(centre + Vec2{(15 + 2.5f * k) * size, 6 * size})},
                 bone, p.R(0.4f));
        return;
    }
    // The tail and the back fin come before the body, which covers where they join.
    Poly(c,
         {p.At(centre + Vec2{-14 * size, 0}), p.At(centre + Vec2{-26 * size, -10 * size + sway}),
          p.At(centre + Vec2{-24 * size, 10 * size + sway})},
         fin, p.O());
    Poly(c,
         {p.At(centre + Vec2{-4 * size, -8 * size}), p.At(centre + Vec2{2 * size, -17 * size}),
          p.At(centre + Vec2{8 * size, -8 * size})},
         fin, p.O());
    Oval(c, p.At(centre), {p.R(18 * size), p.R(10 * size)}, body, p.O());
    Oval(c, p.At(centre + Vec2{2 * size, 4 * size}), {p.R(12 * size), p.R(4 * size)}, Lighter(body, 0.35f),
         0);
    Eye(c, p, centre + Vec2{10 * size, -3 * size}, 1.8f * size, Rgb(0x100808), pose == Pose::Stunned);
    if (teeth) {
        const bool open = pose == Pose::Attack;
        // The teeth keep their tips at 7 units and move their roots: 4 units long with the mouth
        // open, 2.5 with it shut.
        for (int k = 0; k < 4; ++k)
            Poly(c,
                 {p.At(centre + Vec2{(9 + 2.5f * k) * size, (open ? 3.0f : 4.5f) * size}),
                  p.At(centre + Vec2{(11 + 2.5f * k) * size, (open ? 3.0f : 4.5f) * size}),
                  p.At(centre + Vec2{(10 + 2.5f * k) * size, 7 * size})},
                 Rgb(0xfaf8f0), p.R(0.4f));
    }
}

// --- Ground beasts ----------------------------------------------------------
void PaintQuadruped(Canvas& c, const Pen& p0, Pose pose, float t, float size, Color fur, Color face,
                    bool tusks, bool longFur, float tailLength, int frame = 0) {
    // A copy, so that a pose can move the whole animal through the pen and leave the caller's pen
    // as it was. The pose's shift is added to the one MakePen gave.
    Pen p = p0;
    // Settling down: lower with every frame, the eyes shut.
    if (pose == Pose::Rest) p.shift = p.shift + Vec2{0, (3.0f + 3 * frame) * size * p.u};
    if (pose == Pose::Jump) p.shift = p.shift + Vec2{0, -(8.0f + 4 * frame) * size * p.u};
    const float phase = 2 * kPi * t;
    const bool walk = pose == Pose::Walk || pose == Pose::Run;
    // The body's height depends on size so that the feet keep near the ground. At size 1.5 the
    // body is at y 41, the legs end at 68 and their radius of 5.4 brings them to 73.4; at 0.45
    // they reach about 73.8.
    const Vec2 body{36, 74 - 22 * size};
    const float legLen = 14 * size;
    // Legs 0 and 1 are the hind pair, 2 and 3 the front. The second of each pair stands 3 units
    // forward and is darker, to read as the other side.
    for (int leg = 0; leg < 4; ++leg) {
        const float x = body.x + (leg < 2 ? -12.0f : 10.0f) * size + (leg % 2) * 3 * size;
        // Each leg is a quarter of a stride from the next. The swing moves the foot alone, so the
        // hip stays on the body. Other poses than Walk and Run keep the legs straight.
        const float swing = walk ? std::sin(phase + leg * kPi * 0.5f) * 5 * size : 0.0f;
        const Color col = leg % 2 ? Darker(fur, 0.25f) : fur;
        Limb(c, p.At({x, body.y + 4 * size}), p.At({x + swing, body.y + 4 * size + legLen}), p.R(3.6f * size),
             col, p.O());
    }
    // A length of zero or less gives no tail. The tip rises and falls with the phase while the
    // root is fixed.
    if (tailLength > 0)
        Taper(c, p.At(body + Vec2{-18 * size, -4 * size}),
              p.At(body + Vec2{-(18 + tailLength) * size, -10 * size + std::sin(phase) * 3}),
              p.R(2.5f * size), p.R(1.2f * size), fur, p.O());
    c.Shape(
        BoundsOf(p.At(body), p.At(body), p.R(30 * size)),
        [=](Vec2 q) {
            const float e = SdEllipse(q, p.At(body), {p.R(22 * size), p.R(13 * size)});
            // Short fur uses the plain ellipse. Long fur ripples it with 14 waves, 1.2 units deep;
            // the number must be whole for the waves to meet on the left, where the angle jumps.
            if (!longFur) return e;
            const Vec2 d = q - p.At(body);
            return e - p.R(1.2f) * std::sin(std::atan2(d.y, d.x) * 14);
        },
        fur, p.O(), Ink());
    // PaintRescue works out the mouth from the same body and head offsets, so a change here has to
    // be made there too.
    const Vec2 head = body + Vec2{20 * size, -6 * size};
    Ball(c, p.At(head), p.R(9 * size), fur, p.O());
    Oval(c, p.At(head + Vec2{6 * size, 3 * size}), {p.R(5 * size), p.R(4 * size)}, face, p.O());
    Dot(c, p.At(head + Vec2{10 * size, 2 * size}), p.R(1.4f * size), Ink());
    // At rest the eye is a short line. The stunned cross belongs to the other branch.
    if (pose == Pose::Rest)
        Line(c, p.At(head + Vec2{0, -3 * size}), p.At(head + Vec2{4 * size, -3 * size}), p.R(0.9f), Ink());
    else
        Eye(c, p, head + Vec2{2 * size, -3 * size}, 1.4f * size, Rgb(0x100808), pose == Pose::Stunned);
    Oval(c, p.At(head + Vec2{-5 * size, -7 * size}), {p.R(3 * size), p.R(4 * size)}, Darker(fur, 0.15f),
         p.O());
    // The breath gains a puff each frame. Later ones are further out, larger and fainter: the
    // third has its middle 30 units from the head, a radius of 6 and an alpha of 0.5, at size 1.
    if (pose == Pose::Breath)
        for (int k = 0; k <= frame; ++k)
            Puff(c, p, head + Vec2{(16 + 7 * k) * size, (2 - k) * size}, (3.0f + 1.5f * k) * size,
                 Rgb(0xd8f0ff, 0.8f - 0.15f * k));
    // The trunk's tip hangs 18 units below the head's middle and is drawn up to 8 when attacking
    // or breathing. The tusk comes after it and so lies in front.
    if (tusks) {
        // The mammoth's trunk and tusks.
        const float curl = pose == Pose::Attack || pose == Pose::Breath ? -10.0f : 0.0f;
        Taper(c, p.At(head + Vec2{8 * size, 4 * size}), p.At(head + Vec2{12 * size, (18 + curl) * size}),
              p.R(4 * size), p.R(2 * size), fur, p.O());
        Taper(c, p.At(head + Vec2{6 * size, 7 * size}), p.At(head + Vec2{18 * size, 10 * size}),
              p.R(2.2f * size), p.R(0.8f * size), Rgb(0xf4ecd8), p.O());
    }
}

// --- Blobs, eggs, worms and shells ------------------------------------------
void PaintBlob(Canvas& c, const Pen& p, Pose pose, float t, float size, Color body, Color nucleus, int eyes) {
    const Vec2 centre{40, 42};
    const float wobble = std::sin(2 * kPi * t);
    // A circle of 20 units with five lobes of 7 percent, which also shift round with the wobble,
    // on top of a 5 percent swelling. At full wobble the radius runs from 19.6 to 22.4 at size 1,
    // well within the 30 of the bounds.
    c.Shape(
        BoundsOf(p.At(centre), p.At(centre), p.R(30 * size)),
        [=](Vec2 q) {
            const Vec2 d = q - p.At(centre);
            const float a = std::atan2(d.y, d.x);
            return Length(d) - p.R(20 * size) * (1 + 0.07f * std::sin(a * 5 + wobble * 2) + 0.05f * wobble);
        },
        body, p.O(), Ink());
    // The nucleus slides up to 3 units to either side, out of the body's own shape, so the blob
    // looks soft.
    Ball(c, p.At(centre + Vec2{3 * wobble, 2}), p.R(7 * size), nucleus, p.R(0.8f));
    // The eyes go from left to right, 8 units apart; a count of 0 draws none, as the Cell figure
    // asks for.
    for (int k = 0; k < eyes; ++k)
        Eye(c, p, centre + Vec2{-8.0f * size + 8 * size * k, -8 * size}, 2.0f * size, Rgb(0x100808),
            pose == Pose::Stunned);
}

void PaintEgg(Canvas& c, const Pen& p, Pose pose, int frame) {
    const Vec2 centre{40, 52};
    const bool early = pose == Pose::HatchEarly, late = pose == Pose::HatchLate;
    // The egg rocks 2 units left on even frames and 2 right on odd ones, but only while it
    // hatches.
    const float shake = early || late ? (frame % 2 ? 2.0f : -2.0f) : 0.0f;
    const Color shell = Rgb(0xf0d8d0);
    // Once the shell has split it is drawn from separate parts, and the whole egg below is
    // skipped.
    if (late) {
        // The shell split: its lower half, the worm's head pushing out, the cap thrown aside.
        Oval(c, p.At(centre + Vec2{0, 8}), {p.R(15), p.R(12)}, shell, p.O());
        // The head rises 4 units a frame. It is painted after the lower shell, so the crack lines
        // that follow are what makes it seem to come from inside.
        Ball(c, p.At(centre + Vec2{shake, -6.0f - 4 * frame}), p.R(8), Rgb(0xe88aa0), p.O());
        Ball(c, p.At(centre + Vec2{shake + 3, -6.0f - 4 * frame}), p.R(3), Rgb(0x601020), p.R(0.6f));
        // The cap flies off to the upper left, turning 0.4 radians further with each frame.
        TurnedOval(c, p.At(centre + Vec2{-12.0f - 4 * frame, -16.0f - 3 * frame}), {p.R(9), p.R(5)},
                   -0.6f - 0.4f * frame, shell, p.O());
        for (int k = 0; k < 4; ++k)
            Line(c, p.At(centre + Vec2{-14.0f + 8 * k, -1}), p.At(centre + Vec2{-10.0f + 8 * k, 3}),
                 p.R(0.8f), Ink());
        return;
    }
    Oval(c, p.At(centre + Vec2{shake, 0}), {p.R(15), p.R(20)}, shell, p.O());
    // The index modulo 3 sets the row, so the five spots fall on three heights, not on one line.
    // They shake with the shell.
    for (int k = 0; k < 5; ++k)
        Dot(c, p.At(centre + Vec2{-6.0f + 4 * k + shake, -8.0f + 5 * (k % 3)}), p.R(2.2f), Rgb(0xd0a0a0));
    // The crack grows along the shell: two strokes on the first frame, one more on each that
    // follows.
    if (early)
        for (int k = 0; k <= frame + 1; ++k)
            Line(c, p.At(centre + Vec2{-8.0f + 6 * k + shake, -4.0f + 3 * (k % 2)}),
                 p.At(centre + Vec2{-3.0f + 6 * k + shake, 2.0f - 3 * (k % 2)}), p.R(0.9f), Ink());
}

void PaintWorm(Canvas& c, const Pen& p0, Pose pose, float t, int frame) {
    // A copy again, since the extra tilt of a fall must not reach the caller's pen.
    Pen p = p0;
    if (pose == Pose::Fall) p.spin += 0.6f;  // in the air, head up
    const Color flesh = Rgb(0xe88aa0);
    const float phase = 2 * kPi * t;
    const bool hang = pose == Pose::Hang;
    // Six segments, thickening from 6 to 8.5 units towards the head. Hanging, they go down from y
    // 10 to 50 and sway sideways; otherwise they lie from x 16 to 56 and ripple up and down.
    for (int i = 0; i < 6; ++i) {
        const Vec2 at = hang ? Vec2{40 + 2 * std::sin(phase + i), 10.0f + i * 8}
                             : Vec2{16.0f + i * 8, 66 - 3 * std::sin(phase + i)};
        Ball(c, p.At(at), p.R(6 + i * 0.5f), i % 2 ? Darker(flesh, 0.1f) : flesh, p.O());
    }
    // Set where a seventh segment would come, so the head joins the chain in both layouts: (40,58)
    // hanging and (64,62) lying.
    const Vec2 head = hang ? Vec2{40, 58} : Vec2{64, 62};
    Ball(c, p.At(head), p.R(9), flesh, p.O());
    // The first frame of an attack still has the small mouth.
    const bool open = pose == Pose::Attack && frame > 0;
    Ball(c, p.At(head + (hang ? Vec2{0, 4} : Vec2{4, 0})), p.R(open ? 5.0f : 3.0f), Rgb(0x601020), p.R(0.8f));
    // Six teeth, 60 degrees apart on a circle of 3 units round the mouth's middle.
    for (int k = 0; k < 6; ++k) {
        const float a = k * kPi / 3;
        Dot(c, p.At(head + (hang ? Vec2{0, 4} : Vec2{4, 0}) + Vec2{std::cos(a) * 3, std::sin(a) * 3}),
            p.R(0.9f), Rgb(0xfff8f0));
    }
}

void PaintSnail(Canvas& c, const Pen& p, Pose pose, float t, int frame) {
    // Moves the front of the foot, the neck and the eye stalk together, while the shell stays in
    // place. The 0.8 keeps the first walking frame from matching the resting one: it is already
    // stretched by about 2.2 units.
    const float stretch = pose == Pose::Walk ? std::sin(2 * kPi * t + 0.8f) * 3 : 0.0f;
    if (pose == Pose::Blow) {
        // A bubble swelling at its mouth.
        const float r = 6.0f + 3.0f * frame;
        const Vec2 at{66 - 0.2f * r, 52 - r};
        Ball(c, p.At(at), p.R(r), Rgb(0xc8ecff, 0.55f), p.R(0.7f));
        Dot(c, p.At(at + Vec2{-r * 0.4f, -r * 0.4f}), p.R(1 + 0.3f * frame), Rgb(0xffffff, 0.9f));
    }
    Limb(c, p.At({18, 70}), p.At({58 + stretch, 70}), p.R(5), Rgb(0x98b060), p.O());
    Limb(c, p.At({56 + stretch, 68}), p.At({62 + stretch, 54}), p.R(3.5f), Rgb(0x98b060), p.O());
    Line(c, p.At({62 + stretch, 54}), p.At({66 + stretch, 44}), p.R(0.9f), Ink());
    Dot(c, p.At({66 + stretch, 43}), p.R(1.8f), Ink());
    c.Shape(
        BoundsOf(p.At({36, 52}), p.At({36, 52}), p.R(20)),
        [=](Vec2 q) {
            return SdCircle(q, p.At({36, 52}), p.R(16));
        },
        Rgb(0xc07840), p.O(), Ink());
    if (pose == Pose::Blow) Ball(c, p.At({62 + stretch, 62}), p.R(2.2f), Rgb(0x503020), p.R(0.4f));
    // Three rings of radius 13, 9 and 5, each shifted one unit right and down from the last, which
    // makes them read as a coil. The shift is small enough for them to stay inside the shell of
    // 16.
    for (int k = 0; k < 3; ++k)
        c.Fill(
            BoundsOf(p.At({36, 52}), p.At({36, 52}), p.R(16)),
            [=](Vec2 q) {
                return std::fabs(SdCircle(q, p.At({36.0f + k, 52.0f + k}), p.R(13.0f - 4 * k))) - p.R(0.8f);
            },
            [](Vec2, float) { return Rgb(0x6a3a18); });
}

void PaintScorpion(Canvas& c, const Pen& p, Pose pose, float t, int frame, bool wings, Color body) {
    const float phase = 2 * kPi * t;
    const bool jump = pose == Pose::Jump;
    // Wings decide the height first, so a winged scorpion stays at 44 whatever else the pose says.
    const Vec2 centre{40, wings ? 44.0f : (jump ? 52.0f : 62.0f)};
    if (wings)
        for (int side = 0; side < 2; ++side)
            TurnedOval(c, p.At(centre + Vec2{-2.0f - 5 * side, -8}), {p.R(12), p.R(5)},
                       -0.7f - 0.6f * std::sin(phase * 2) - 0.3f * side, Rgb(0xe0f0ff, 0.55f), p.R(0.8f));
    // In a jump the feet are drawn back 4 units and up 3. The phase differs from leg to leg, so
    // they don't step together.
    for (int leg = 0; leg < 4; ++leg)
        Limb(c, p.At(centre + Vec2{-8.0f + leg * 5, 4}),
             p.At(centre +
                  Vec2{-10.0f + leg * 5 + 2 * std::sin(phase + leg + (pose == Pose::Walk ? 1.2f : 0.0f)) +
                           (jump ? -4.0f : 0.0f),
                       jump ? 9.0f : 12.0f}),
             p.R(1.2f), Darker(body, 0.3f), 0);
    Oval(c, p.At(centre), {p.R(13), p.R(7)}, body, p.O());
    // Tail segments arching over the back.
    const float strike = pose == Pose::Attack ? 0.4f * (frame + 1) : 0.0f;
    // The tail is a chain: each ball is placed 6 units from the one before, and prev carries the
    // end of it on to the sting.
    Vec2 prev = centre + Vec2{-11, -2};
    for (int k = 0; k < 5; ++k) {
        // The direction turns 0.22 of kPi per segment, first left, then up, then right over the
        // back. An attack adds 0.4 radians a frame to each angle, which curls the whole tail
        // forward.
        const float a = kPi * (0.9f + 0.22f * k) + strike;
        const Vec2 next = prev + Vec2{std::cos(a) * 6, std::sin(a) * 6};
        Ball(c, p.At(next), p.R(3.6f - 0.3f * k), body, p.O());
        prev = next;
    }
    // The sting hangs on the last segment's position, so it follows the strike without numbers of
    // its own.
    Poly(c, {p.At(prev + Vec2{0, -2}), p.At(prev + Vec2{6, 2}), p.At(prev + Vec2{1, 3})}, Rgb(0x302010),
         p.R(0.6f));
    // Two claws 4 units apart in height, both in front, since the scorpion is seen from the side.
    for (int side = 0; side < 2; ++side) {
        const Vec2 arm = centre + Vec2{12, side ? 2.0f : -2.0f};
        Limb(c, p.At(arm), p.At(arm + Vec2{6, -3}), p.R(1.6f), body, p.O());
        Poly(c, {p.At(arm + Vec2{5, -6}), p.At(arm + Vec2{12, -5}), p.At(arm + Vec2{6, -1})},
             Lighter(body, 0.1f), p.O());
    }
    Eye(c, p, centre + Vec2{9, -3}, 1.0f, Rgb(0x100808), pose == Pose::Stunned);
}

void PaintPenguin(Canvas& c, const Pen& p, Pose pose, float t) {
    const float waddle = pose == Pose::Walk ? std::sin(2 * kPi * t + 0.8f) * 0.15f : 0.0f;
    // Walking, sliding and jumping alter this copy. A slide turns it a quarter onto its belly; a
    // slide or a jump replaces the pen's shift instead of adding to it.
    Pen q = p;
    q.spin += waddle;
    if (pose == Pose::Slide) q.spin -= kPi / 2, q.shift = {4, 14};
    if (pose == Pose::Jump) q.shift = {0, -10};
    // Both flippers are thrown out to the sides here, before the body, so their roots are hidden.
    // The one painted last lies at the side in each pose.
    if (pose == Pose::Jump || pose == Pose::Slide)
        for (float side : {-1.0f, 1.0f})
            TurnedOval(c, q.At({40 + side * 12, 50}), {q.R(3), q.R(10)}, -side * 1.0f, Rgb(0x202830), q.O());
    Oval(c, q.At({40, 56}), {q.R(13), q.R(18)}, Rgb(0x202830), q.O());
    // The white front is off centre to the right, towards the beak, so the bird is seen half from
    // the side.
    Oval(c, q.At({44, 60}), {q.R(8), q.R(13)}, Rgb(0xf4f4f0), 0);
    Poly(c, {q.At({52, 44}), q.At({60, 47}), q.At({52, 49})}, Rgb(0xf0a020), q.R(0.7f));
    Eye(c, q, {47, 43}, 1.2f);
    Oval(c, q.At({36, 72}), {q.R(5), q.R(2)}, Rgb(0xf0a020), q.R(0.7f));
    Oval(c, q.At({46, 72}), {q.R(5), q.R(2)}, Rgb(0xf0a020), q.R(0.7f));
    TurnedOval(c, q.At({30, 56}), {q.R(3), q.R(10)}, 0.3f, Rgb(0x202830), q.O());
}

// --- Bosses and big things --------------------------------------------------
void PaintGhost(Canvas& c, const Pen& p, Pose pose, float t, int frame, int frames) {
    const float wave = 2 * kPi * t;
    // Faint while it gathers out of the air, solid once it has its shape.
    float alpha = 0.85f;
    // Appear climbs by 0.1 a frame from 0.2. AppearEnd goes on to 0.75 on its last frame, and the
    // other poses use 0.85.
    if (pose == Pose::Appear) alpha = 0.2f + 0.1f * frame;
    if (pose == Pose::AppearEnd) alpha = 0.35f + 0.4f * float(frame + 1) / float(frames);
    // Dividing by 0.85, the full alpha, fades the halo and the outline in step with the body: both
    // reach their own strength when the ghost is solid.
    Glow(c, p.At({40, 40}), p.R(40), Rgb(0xc0e0ff, 0.3f * alpha / 0.85f));
    c.Shape(
        BoundsOf(p.At({40, 40}), p.At({40, 40}), p.R(36)),
        [=](Vec2 q) {
            // Goes from canvas pixels back to layout units, undoing the cell's corner and the
            // scale. The pen's spin and shift are not undone, so the body doesn't follow them.
            Vec2 l = {(q.x - p.cell.x) / p.u, (q.y - p.cell.y) / p.u};
            l.x = 40 + (l.x - 40) / p.flipX;  // narrowed while it turns
            const float top = SdCircle(l, {40, 34}, 22);
            const float skirt = SdBox(l, {40, 50}, {22, 16});
            const float hem = l.y - (64 + 4 * std::sin(l.x * 0.45f + wave));
            // The smaller distance joins the round head to the skirt, and the larger one then cuts
            // it off at the wavy hem between y 60 and 68. Multiplying by the scale turns layout
            // units back into pixels, which the outline width is given in.
            return std::max(std::min(top, skirt), hem) * p.u;
        },
        Rgb(0xeef4ff, alpha), p.O(), Ink(0.6f * alpha / 0.85f));
    const bool angry = pose == Pose::Attack;
    // The face is a little denser than the body, so it stays readable while the ghost is faint;
    // the cap keeps the alpha from passing 1.
    const Color face = Rgb(0x101020, std::min(1.0f, alpha * 1.15f));
    Oval(c, p.At({32, 32}), {p.R(4), p.R(angry ? 3.0f : 5.0f)}, face, 0);
    Oval(c, p.At({48, 32}), {p.R(4), p.R(angry ? 3.0f : 5.0f)}, face, 0);
    Oval(c, p.At({40, 46}), {p.R(angry ? 8.0f : 5.0f), p.R(angry ? 6.0f : 4.0f)}, face, 0);
}

void PaintHand(Canvas& c, const Pen& p, Pose pose, int frame, int frames) {
    const Color skin = Rgb(0xc04030);
    // How far the fingers spread (1) or curl into a fist (0): the wind-up
    // opens the hand wide and raises it, the close curls it back shut.
    const float k = float(frame + 1) / float(frames);
    // Half open is the resting hand. Open goes from there to 1, and Close ends at exactly 0: with
    // four frames it runs through 0.34, 0.23, 0.11 and 0.
    float spread = 0.5f, lift = 0.0f;
    if (pose == Pose::Open) spread = 0.5f + 0.5f * k, lift = 6.0f * k;
    if (pose == Pose::Close) spread = 0.45f * (1.0f - k);
    Pen q = p;
    q.shift = q.shift + Vec2{0, -lift * q.u};
    RoundBox(c, q.At({40, 44}), {q.R(16), q.R(14)}, q.R(6), skin, q.O());
    for (int f = 0; f < 4; ++f) {
        const float x = 28.0f + f * 8;
        // Fingers are 22 units long when fully spread, the outer two 19, and all of them are stubs
        // of 4 in the fist.
        const float len = 4.0f + 18.0f * spread - (f == 0 || f == 3 ? 3.0f : 0.0f) * spread;
        // The fingers fan apart only beyond half spread; up to there they stay parallel. At full
        // spread the outermost lean 3.75 units outward.
        const float fan = (f - 1.5f) * 5.0f * std::max(0.0f, spread - 0.5f);
        Limb(c, q.At({x, 32}), q.At({x + fan, 32 - len}), q.R(3.4f), skin, q.O());
    }
    Limb(c, q.At({54, 48}), q.At({58 + 8 * spread, 38 + 4 * (1 - spread)}), q.R(3.6f), skin, q.O());
    RoundBox(c, q.At({40, 64}), {q.R(12), q.R(5)}, q.R(2), Rgb(0xf0c030), q.O());
    // A column of fire over the palm gains one glow a frame, each 4 units higher and 3 wider than
    // the last.
    if (pose == Pose::Open)
        for (int g = 0; g <= frame; ++g)
            Glow(c, q.At({40, 18.0f - 4 * g}), q.R(6 + 3 * g), Rgb(0xff6020, 0.5f));
}

void PaintAlienQueen(Canvas& c, const Pen& p, Pose pose, float t) {
    const bool dead = pose == Pose::Dead;
    // A fixed zero stops both the tentacles and the ripple of the skin, so the dead body looks the
    // same on each frame.
    const float wave = dead ? 0.0f : 2 * kPi * t;
    // The tentacles come first so that the body hides their upper ends. Each is one radian out of
    // step with its neighbour.
    for (int k = 0; k < 6; ++k) {
        const float x = 16.0f + k * 10;
        Taper(c, p.At({x, 56}), p.At({x + 6 * std::sin(wave + k), 76}), p.R(4), p.R(1.5f), Rgb(0x608040),
              p.O());
    }
    c.Shape(
        BoundsOf(p.At({40, 40}), p.At({40, 40}), p.R(36)),
        [=](Vec2 q) {
            const Vec2 d = q - p.At({40, 40});
            // Seven lobes of 5 percent round a circle of 28 units. Adding the wave to the angle
            // makes them travel round the body.
            return Length(d) - p.R(28) * (1 + 0.05f * std::sin(std::atan2(d.y, d.x) * 7 + wave));
        },
        dead ? Rgb(0x6a7050) : Rgb(0x88a858), p.O(), Ink());
    const bool attack = pose == Pose::Attack;
    if (dead) {
        // A lasting body: the eye socket empty, the flesh gone grey.
        Ball(c, p.At({40, 36}), p.R(11), Rgb(0x302820), p.O());
        for (int k = 0; k < 5; ++k) Dot(c, p.At({22.0f + k * 9, 56}), p.R(2), Rgb(0x40402a));
        return;
    }
    // The living eye; an attack widens its iris from 6 to 8 units within the 12 of the white.
    Ball(c, p.At({40, 36}), p.R(12), Rgb(0xfaf0d0), p.O());
    Ball(c, p.At({40, 36}), p.R(attack ? 8.0f : 6.0f), Rgb(0xd02020), p.R(0.6f));
    Dot(c, p.At({40, 36}), p.R(3), Rgb(0x100808));
    for (int k = 0; k < 5; ++k) Dot(c, p.At({22.0f + k * 9, 56}), p.R(2), Rgb(0x40602a));
}

// The queen's eye on its stalk. Its look is a direction across the screen:
// -1 left, 0 ahead (the pupil straight at the viewer), 1 right; a turn moves
// the pupil from one to the other over its frames. The eye is drawn the same
// whichever way the queen faces, so left and right are the screen's.
void PaintEyeStalk(Canvas& c, const Pen& p, Pose pose, float t, int frame, int frames) {
    // A turn's frames lie between its ends, and the stalk leans the way the
    // eye is turning, so no frame of a turn repeats a pose it turns between.
    const float k = float(frame + 1) / float(frames + 1);
    // look places the pupil, and lean bends the stalk. They are set in two separate switches
    // because the lean depends on the way of turning, and the look on where the turn starts and
    // ends.
    float look = 0, lean = 0;
    switch (pose) {
        case Pose::TurnToLeft:
        case Pose::TurnFromRight:
        case Pose::TurnRightLeft:
            lean = -2.5f;
            break;
        case Pose::TurnToRight:
        case Pose::TurnFromLeft:
        case Pose::TurnLeftRight:
            lean = 2.5f;
            break;
        default:
            break;
    }
    // With three frames a turn from left to right looks -0.5, 0 and 0.5. The middle one would
    // match the straight look, but its lean of 2.5 sets it apart.
    switch (pose) {
        case Pose::LookLeft:
            look = -1;
            break;
        case Pose::LookRight:
            look = 1;
            break;
        case Pose::TurnToLeft:
            look = -k;
            break;
        case Pose::TurnFromLeft:
            look = -1 + k;
            break;
        case Pose::TurnToRight:
            look = k;
            break;
        case Pose::TurnFromRight:
            look = 1 - k;
            break;
        case Pose::TurnLeftRight:
            look = -1 + 2 * k;
            break;
        case Pose::TurnRightLeft:
            look = 1 - 2 * k;
            break;
        default:
            break;
    }
    const bool idle = pose == Pose::Idle;
    // Idle sways between -1 and 3 units; the off-centre middle is on purpose part of the formula.
    // Otherwise a full look moves the eye 5 units, and a turn adds its lean.
    const float sway = idle ? std::sin(2 * kPi * t) * 2 + 1 : look * 5 + lean;
    // The root is fixed at (40,76); only the top follows the sway, and the eye sits on it.
    Taper(c, p.At({40, 76}), p.At({40 + sway, 40}), p.R(6), p.R(3), Rgb(0x88a858), p.O());
    const Vec2 eye{40 + sway, 34};
    Ball(c, p.At(eye), p.R(12), Rgb(0xfaf0d0), p.O());
    // The lid is a ball in the stalk's colour of the same size as the eye, so it covers it fully;
    // a line and three lashes go on top.
    if (pose == Pose::StunnedAlt) {
        // Squeezed shut.
        Ball(c, p.At(eye), p.R(12), Rgb(0x88a858), p.O());
        Line(c, p.At(eye + Vec2{-9, 1}), p.At(eye + Vec2{9, 1}), p.R(1.4f), Ink());
        for (int l = 0; l < 3; ++l)
            Line(c, p.At(eye + Vec2{-6.0f + 6 * l, 1}), p.At(eye + Vec2{-7.0f + 7 * l, 6}), p.R(0.8f), Ink());
        return;
    }
    if (pose == Pose::Stunned) {
        // The pupil rolled into a spiral.
        for (int l = 0; l < 12; ++l) {
            // Twelve strokes of 0.9 radians, each 0.7 units further out. A stroke ends where the
            // next begins, so they join into one spiral that reaches 8.4 units, inside the eye's
            // 12. The frame turns it by 1.5 radians.
            const float a0 = l * 0.9f + frame * 1.5f, a1 = a0 + 0.9f;
            Line(c, p.At(eye + Vec2{std::cos(a0) * l * 0.7f, std::sin(a0) * l * 0.7f}),
                 p.At(eye + Vec2{std::cos(a1) * (l + 1) * 0.7f, std::sin(a1) * (l + 1) * 0.7f}), p.R(1.0f),
                 Rgb(0x30a0d0));
        }
        return;
    }
    // Seen ahead the iris is round and big; turned aside it narrows toward the rim.
    const Vec2 iris = eye + Vec2{look * 6.5f, 0};
    // Looking fully aside leaves 0.55 of the width: the iris is 3.3 units to either side of a
    // middle 6.5 off centre, so it ends at 9.8 and stays within the white.
    const float squeeze = 1.0f - 0.45f * std::fabs(look);
    TurnedOval(c, p.At(iris), {p.R(6.0f * squeeze), p.R(6.0f)}, 0, Rgb(0x30a0d0), p.R(0.6f));
    // The pupil goes 0.8 units further than the iris, as on a ball turned away.
    TurnedOval(c, p.At(iris + Vec2{look * 0.8f, 0}), {p.R(2.6f * squeeze), p.R(2.8f)}, 0, Rgb(0x080810), 0);
    Dot(c, p.At(iris + Vec2{-1.5f, -2}), p.R(1.1f), Rgb(0xffffff));
}

void PaintUfo(Canvas& c, const Pen& p, Pose pose, float t, int frame) {
    // The wreck has its own drawing and returns: further tipped with each frame, smoke first so
    // that it lies behind the hull, and its lamps dark.
    if (pose == Pose::ShotDown) {
        // Tipped over, the dome cracked and empty, smoke pouring from it.
        Pen q = p;
        q.spin += 0.45f + 0.1f * frame;
        for (int k = 0; k < 3; ++k)
            Puff(c, q, {30.0f - 6 * k, 30.0f - 8 * k - 3 * frame}, 6.0f + 2 * k,
                 Rgb(0x404040, 0.75f - 0.15f * k));
        Ball(c, q.At({40, 36}), q.R(10), Rgb(0xa0c8e0, 0.5f), q.O());
        Line(c, q.At({34, 30}), q.At({40, 38}), q.R(0.8f), Ink());
        Line(c, q.At({40, 38}), q.At({46, 31}), q.R(0.8f), Ink());
        Oval(c, q.At({40, 46}), {q.R(26), q.R(8)}, Rgb(0x707480), q.O());
        for (int k = 0; k < 5; ++k) Dot(c, q.At({24.0f + k * 8, 47}), q.R(1.8f), Rgb(0x303030));
        Glow(c, q.At({58, 44}), q.R(8), Rgb(0xff8020, 0.7f));
        return;
    }
    if (pose == Pose::Attack)
        c.Fill(
            BoundsOf(p.At({40, 50}), p.At({40, 80}), p.R(16)),
            [=](Vec2 q) {
                const Vec2 l = {(q.x - p.cell.x) / p.u, (q.y - p.cell.y) / p.u};
                // The beam is 4 units to each side at y 48 and widens by 0.35 for each unit down,
                // 11 at y 68. The added term grows above y 48 and closes the beam there. It is
                // painted before the ship, which hides its start.
                return (std::fabs(l.x - 40) - (4 + (l.y - 48) * 0.35f)) * p.u +
                       std::max(0.0f, 48 - l.y) * p.u;
            },
            [](Vec2, float) { return Rgb(0x80ff90, 0.45f); });
    Ball(c, p.At({40, 36}), p.R(10), Rgb(0xa0e0ff, 0.8f), p.O());
    Ball(c, p.At({40, 38}), p.R(5), Rgb(0x70c050), p.R(0.8f));
    Oval(c, p.At({40, 46}), {p.R(26), p.R(8)}, Rgb(0xa0a8b8), p.O());
    // Adding the frame swaps yellow and red on every lamp from one frame to the next, which looks
    // like lights running round the rim.
    for (int k = 0; k < 5; ++k)
        Dot(c, p.At({24.0f + k * 8, 47}), p.R(1.8f), (k + frame) % 2 ? Rgb(0xffe040) : Rgb(0xff4040));
    (void)t;
}

void PaintTank(Canvas& c, const Pen& p, Pose pose, float t, int frame) {
    Ball(c, p.At({38, 44}), p.R(8), Rgb(0xa0e0ff, 0.8f), p.O());
    Ball(c, p.At({38, 46}), p.R(4.5f), Rgb(0x70c050), p.R(0.8f));
    RoundBox(c, p.At({40, 58}), {p.R(18), p.R(8)}, p.R(3), Rgb(0x708090), p.O());
    // While attacking, the barrel's end pulls back 2 units a frame; its root stays in the hull.
    Limb(c, p.At({50, 54}), p.At({66 + (pose == Pose::Attack ? -2.0f * frame : 0.0f), 52}), p.R(2.4f),
         Rgb(0x506070), p.O());
    RoundBox(c, p.At({40, 70}), {p.R(20), p.R(4)}, p.R(4), Rgb(0x303840), p.O());
    // The five dots on the track move along together when it drives, starting 2 units ahead so the
    // first frame already differs from standing.
    for (int k = 0; k < 5; ++k)
        Dot(c, p.At({26.0f + k * 7 + (pose == Pose::Walk ? 2.0f + 2.5f * frame : 0.0f), 70}), p.R(1.6f),
            Rgb(0x808890));
    // The muzzle flash belongs to the second frame alone.
    if (pose == Pose::Attack && frame == 1) Glow(c, p.At({68, 52}), p.R(8), Rgb(0x80ff80, 0.8f));
}

void PaintMantrap(Canvas& c, const Pen& p0, Pose pose, float t, int frame) {
    Pen p = p0;
    // Tips the plant 0.18 radians one way and then the other on alternate frames, about the pen's
    // centre.
    if (pose == Pose::Shake) p.spin += frame % 2 ? 0.18f : -0.18f;
    const float bob = std::sin(2 * kPi * t + (pose == Pose::Walk ? 0.8f : 0.0f)) * 2;
    Limb(c, p.At({34, 74}), p.At({46, 74}), p.R(4), Rgb(0x306020), p.O());
    Taper(c, p.At({40, 74}), p.At({42 + bob, 54}), p.R(3.5f), p.R(3), Rgb(0x4a8a30), p.O());
    TurnedOval(c, p.At({30, 66}), {p.R(8), p.R(3)}, -0.4f, Rgb(0x4a9a30), p.O());
    TurnedOval(c, p.At({52, 66}), {p.R(8), p.R(3)}, 0.4f, Rgb(0x4a9a30), p.O());
    // The angle of each jaw from the middle line, so the gape is twice this. An attack opens from
    // 0.2 by 0.25 a frame; a swallow closes through 0.3, 0.16 and 0.02.
    float open = pose == Pose::Attack ? 0.2f + 0.25f * frame : 0.35f;
    if (pose == Pose::Swallow) open = 0.3f - 0.14f * frame;
    if (pose == Pose::Shake) open = 0.1f;
    // On the third frame the meal shows as a bulge, painted before the jaws so that they close
    // over it.
    if (pose == Pose::Swallow && frame == 2)
        Oval(c, p.At({50 + bob, 46}), {p.R(16), p.R(10)}, Rgb(0x5a9a30), p.O());
    const Vec2 hinge{44 + bob, 46};
    // Upper and lower jaw are one drawing turned by opposite angles about the hinge. The teeth
    // take the sign from jaw, so both rows point at each other.
    for (int jaw = 0; jaw < 2; ++jaw) {
        const float a = jaw == 0 ? -open : open;
        const Vec2 tip = hinge + Rotate(Vec2{20, 0}, a);
        TurnedOval(c, p.At(hinge + Rotate(Vec2{10, 0}, a)), {p.R(11), p.R(6)}, a,
                   jaw ? Rgb(0x80b040) : Rgb(0x70a838), p.O());
        for (int k = 0; k < 4; ++k) {
            const Vec2 base = hinge + Rotate(Vec2{5.0f + 4 * k, jaw ? -2.0f : 2.0f}, a);
            Poly(c,
                 {p.At(base), p.At(base + Rotate(Vec2{1.5f, 0}, a)),
                  p.At(base + Rotate(Vec2{0.7f, jaw ? -4.0f : 4.0f}, a))},
                 Rgb(0xf8f4e0), p.R(0.4f));
        }
        (void)tip;
    }
    Dot(c, p.At(hinge + Vec2{6, 0}), p.R(2.5f), Rgb(0xc02040));
}

void PaintTurret(Canvas& c, const Pen& p, Pose pose, int frame) {
    // The turret hangs from above: the mount is at y 18, the ball under it, and the barrel points
    // down to y 56.
    RoundBox(c, p.At({40, 18}), {p.R(18), p.R(6)}, p.R(2), Rgb(0x606a78), p.O());
    Ball(c, p.At({40, 30}), p.R(12), Rgb(0x808a98), p.O());
    Limb(c, p.At({40, 34}), p.At({40, 56}), p.R(4), Rgb(0x404a58), p.O());
    Dot(c, p.At({40, 28}), p.R(4), pose == Pose::Attack ? Rgb(0xff3030) : Rgb(0x30c0ff));
    // The flash sits just below the barrel's end, on the attack's second frame only; the lens is
    // red for the whole attack.
    if (pose == Pose::Attack && frame == 1) {
        Glow(c, p.At({40, 60}), p.R(12), Rgb(0xffe080, 0.9f));
        Dot(c, p.At({40, 60}), p.R(4), Rgb(0xfff8d0));
    }
}

void PaintStars(Canvas& c, const Pen& p, float t) {
    for (int k = 0; k < 3; ++k) {
        // The three stars are a third of a circle apart and go round once as t runs through the
        // strip.
        const float a = 2 * kPi * (t + k / 3.0f);
        // The path is 20 units wide but 7 high, a circle seen from a low angle.
        const Vec2 at{40 + std::cos(a) * 20, 40 + std::sin(a) * 7};
        std::vector<Vec2> star;
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, on radii 7 and 3 in turn, make five points. Adding a
            // to the angle turns each star as it goes round.
            const float r = i % 2 ? 3.0f : 7.0f;
            const float b = i * kPi / 5 - kPi / 2 + a;
            star.push_back(p.At(at + Vec2{std::cos(b) * r, std::sin(b) * r}));
        }
        Poly(c, star, Rgb(0xfff060), p.R(0.9f));
    }
}

// King Yama's head: a red judge's face under a flat black cap, his mouth
// opened by the amount given; or the eggplant an eggplant turns him into.
void PaintYamaHead(Canvas& c, const Pen& p, Pose pose, int frame, int frames) {
    // The eggplant is finished here and shares nothing with the face below.
    if (pose == Pose::Eggplant) {
        const Vec2 m{40, 46};
        // Even frames sit 1.5 units low and odd ones 1.5 high; the body, leaves and stalk take the
        // same value, so they move as one.
        const float bob = frame % 2 ? -1.5f : 1.5f;
        Glow(c, p.At(m), p.R(34), Rgb(0xb060ff, 0.25f));
        c.Shape(
            BoundsOf(p.At(m), p.At(m), p.R(36)),
            [=](Vec2 q) {
                const Vec2 l = {(q.x - p.cell.x) / p.u, (q.y - p.cell.y) / p.u};
                const float body = SdEllipse(l, {40, 50 + bob}, {20, 24});
                const float neck = SdEllipse(l, {40, 28 + bob}, {11, 13});
                // Joins a large ellipse below with a small one above into a single pear shape, so
                // that one outline runs round both.
                return std::min(body, neck) * p.u;
            },
            Rgb(0x5a2080), p.O(), Ink());
        Oval(c, p.At({33, 44 + bob}), {p.R(4), p.R(12)}, Rgb(0x9a60c0, 0.8f), 0);
        // The green cap of leaves and its stalk.
        for (int k = 0; k < 5; ++k) {
            const float a = -kPi / 2 + (k - 2) * 0.55f;
            Poly(c,
                 {p.At({40, 18 + bob}),
                  p.At({40 + std::cos(a - 0.25f) * 12, 18 + bob + std::sin(a - 0.25f) * -7 + 6}),
                  p.At({40 + std::cos(a) * 15, 24 + bob})},
                 Rgb(0x3a8a30), p.R(0.8f));
        }
        Limb(c, p.At({40, 16 + bob}), p.At({43, 6 + bob}), p.R(2.2f), Rgb(0x4a7a28), p.O());
        // A glint that moves round with the bob.
        const Vec2 glint = frame % 2 ? Vec2{50, 40} : Vec2{30, 58};
        // Four thin rays at right angles make the sparkle.
        for (int k = 0; k < 4; ++k) {
            const float a = k * kPi / 2;
            Taper(c, p.At(glint), p.At(glint + Vec2{std::cos(a) * 6, std::sin(a) * 6}), p.R(1.4f), p.R(0.2f),
                  Rgb(0xffffff), 0);
        }
        return;
    }
    // 0 is shut and 1 wide open. With four frames Open goes 0.4, 0.6, 0.8, 1 and Close 0.79, 0.58,
    // 0.36, 0.15, ending just above the resting 0.12.
    float open = 0.12f;
    const float k = float(frame + 1) / float(frames);
    if (pose == Pose::Open) open = 0.2f + 0.8f * k;
    if (pose == Pose::Close) open = 1.0f - 0.85f * k;
    const Color skin = Rgb(0xc8402c);
    const Vec2 m{40, 44};
    // Ears, face and beard.
    for (float side : {-1.0f, 1.0f}) Oval(c, p.At(m + Vec2{side * 24, -2}), {p.R(5), p.R(8)}, skin, p.O());
    c.Shape(
        BoundsOf(p.At(m), p.At(m), p.R(34)),
        [=](Vec2 q) {
            const Vec2 l = {(q.x - p.cell.x) / p.u, (q.y - p.cell.y) / p.u};
            // The centre drops by 4 * open while the half height grows by the same, so the crown
            // of the head stays at y 18 under the cap, and the chin alone goes down, from y 70 to
            // 78 when wide open.
            return SdEllipse(l, {40, 44 + 4 * open}, {24, 26 + 4 * open}) * p.u;
        },
        skin, p.O(), Ink());
    // The beard is a triangle cut off above y 48. Its tip drops by 4 * open to go with the chin.
    c.Shape(
        BoundsOf(p.At(m + Vec2{0, 24}), p.At(m + Vec2{0, 24}), p.R(24)),
        [=](Vec2 q) {
            const Vec2 l = {(q.x - p.cell.x) / p.u, (q.y - p.cell.y) / p.u};
            const Vec2 tri[3] = {{18, 50}, {62, 50}, {40, 78 + 4 * open}};
            return std::max(SdPolygon(l, tri, 3), 48 - l.y) * p.u;
        },
        Rgb(0x141014), p.O(), Ink());
    // Brows, eyes, nose.
    for (float side : {-1.0f, 1.0f}) {
        // The inner ends are 6 units lower than the outer ones, which gives the stern look.
        Line(c, p.At(m + Vec2{side * 4, -12}), p.At(m + Vec2{side * 17, -18}), p.R(2.6f), Rgb(0x141014));
        Oval(c, p.At(m + Vec2{side * 10, -7}), {p.R(5), p.R(3.4f)}, Rgb(0xffe060), p.R(0.8f));
        Dot(c, p.At(m + Vec2{side * 9, -7}), p.R(1.8f), Rgb(0x180808));
    }
    Poly(c, {p.At(m + Vec2{0, -6}), p.At(m + Vec2{-4, 4}), p.At(m + Vec2{4, 4})}, Darker(skin, 0.2f),
         p.R(0.8f));
    // The mouth, dark inside, a row of teeth above and below.
    const Vec2 mouth = m + Vec2{0, 13 + 3 * open};
    // Half the mouth's height is 1.5 + 9 * open: about 2.6 units at rest and 10.5 wide open. The
    // teeth use the same sum, so they stay on the lips.
    Oval(c, p.At(mouth), {p.R(10 + 3 * open), p.R(1.5f + 9 * open)}, Rgb(0x400810), p.R(1.0f));
    for (int t = 0; t < 4; ++t) {
        const float x = -7.5f + 5 * t;
        Poly(c,
             {p.At(mouth + Vec2{x - 1.8f, -1.5f - 9 * open}), p.At(mouth + Vec2{x + 1.8f, -1.5f - 9 * open}),
              p.At(mouth + Vec2{x, 1.5f - 7 * open})},
             Rgb(0xf8f0e0), p.R(0.4f));
        // The lower teeth wait until the mouth is open enough; in a nearly shut one they would run
        // into the upper row.
        if (open > 0.3f)
            Poly(c,
                 {p.At(mouth + Vec2{x - 1.6f, 1.5f + 9 * open}),
                  p.At(mouth + Vec2{x + 1.6f, 1.5f + 9 * open}), p.At(mouth + Vec2{x, -1.0f + 7 * open})},
                 Rgb(0xf8f0e0), p.R(0.4f));
    }
    // The judge's flat cap with its gold band and the board on top.
    RoundBox(c, p.At(m + Vec2{0, -26}), {p.R(22), p.R(7)}, p.R(2), Rgb(0x181820), p.O());
    RoundBox(c, p.At(m + Vec2{0, -21}), {p.R(22), p.R(2)}, p.R(1), Rgb(0xe0b030), p.R(0.6f));
    // The board is 28 units to each side against the cap's 22, so it juts out over it. The cap
    // comes after the face and covers the top of it.
    RoundBox(c, p.At(m + Vec2{0, -34}), {p.R(28), p.R(2.5f)}, p.R(1), Rgb(0x181820), p.O());
    Dot(c, p.At(m + Vec2{0, -27}), p.R(2.6f), Rgb(0xe0b030));
}

// The skeleton's heap of bones: a skull on a tangle of bones, fewer of them
// left lying the further the bones have pulled together (0 all lying).
void PaintBoneHeap(Canvas& c, const Pen& p, float gathered) {
    const Color bone = Rgb(0xece4d0);
    // Each row is one bone: x and y of one end, then of the other, in layout units close to the
    // ground line.
    static const float kBones[6][4] = {{22, 72, 40, 68}, {36, 74, 58, 70}, {28, 68, 46, 74},
                                       {44, 67, 60, 74}, {18, 74, 30, 70}, {50, 72, 62, 68}};
    // Six bones at 0, three at 0.5, none at 1. They vanish from the end of the table, so the first
    // row is the last to go.
    const int lying = int(std::round(6 * (1 - gathered)));
    for (int k = 0; k < lying; ++k) {
        const Vec2 a{kBones[k][0], kBones[k][1]}, b{kBones[k][2], kBones[k][3]};
        Limb(c, p.At(a), p.At(b), p.R(1.8f), bone, p.O());
        Ball(c, p.At(a), p.R(2.4f), bone, p.R(0.8f));
        Ball(c, p.At(b), p.R(2.4f), bone, p.R(0.8f));
    }
    // The skull lies in the heap only while nothing has moved yet; with a figure drawn as well
    // there would be two heads.
    if (gathered > 0) return;
    Ball(c, p.At({40, 64}), p.R(8), bone, p.O());
    Oval(c, p.At({37, 63}), {p.R(2), p.R(2.4f)}, Rgb(0x201810), 0);
    Oval(c, p.At({44, 63}), {p.R(2), p.R(2.4f)}, Rgb(0x201810), 0);
    for (int k = 0; k < 3; ++k)
        Line(c, p.At({37.0f + 3 * k, 69}), p.At({37.0f + 3 * k, 72}), p.R(0.6f), Ink());
}

// --- Items that animate -----------------------------------------------------
// Tools are drawn from the hand at the cell's middle left.
void PaintSwung(Canvas& c, const Pen& p, Figure figure, Pose pose, int frame) {
    // One angle for each frame of the swing, in radians, from raised behind the hand to straight
    // ahead. Longer strips hold the last angle, because the index is capped at 5.
    static const float kAngle[6] = {-2.6f, -2.2f, -1.8f, -1.5f, -0.8f, 0.0f};
    const float a = pose == Pose::Idle ? 0.6f : kAngle[std::min(frame, 5)];
    const Vec2 hand{30, 44};
    // Places a point by its distance from the hand along the tool and its offset across it, so
    // each tool is laid out straight and turns as a whole.
    auto along = [&](float d, float side = 0) { return hand + Rotate(Vec2{d, side}, a); };
    if (figure == Figure::Whip || figure == Figure::WhipAlt) {
        const Color leather = figure == Figure::Whip ? Rgb(0x8a5a2a) : Rgb(0x504070);
        Limb(c, p.At(along(-3)), p.At(along(8)), p.R(2.6f), Rgb(0x4a2a14), p.O());
        // Not in use, the lash is three rings of radius 6, 9 and 12 beside the handle.
        if (pose == Pose::Idle) {
            for (int k = 0; k < 3; ++k)
                c.Fill(
                    BoundsOf(p.At({44, 50}), p.At({44, 50}), p.R(16)),
                    [=](Vec2 q) {
                        return std::fabs(SdCircle(q, p.At({44, 52}), p.R(6.0f + 3 * k))) - p.R(1.2f);
                    },
                    [=](Vec2, float) { return leather; });
            return;
        }
        // The lash trails behind while raised and snaps straight at the strike.
        Vec2 prev = along(8);
        const float straight = frame >= 5 ? 1.0f : frame == 4 ? 0.6f : 0.2f;
        for (int k = 1; k <= 10; ++k) {
            // Each piece turns more than the one before it. With straight at 0.2 the tenth is bent
            // by 0.8 * 0.18 * 10 = 1.44 radians from the handle; at 1 the bend is gone.
            const float bend = (1 - straight) * 0.18f * k;
            const Vec2 next = prev + Rotate(Vec2{4.2f, 0}, a + bend);
            // A dark line under a thinner coloured one gives the lash its edge; both thin out
            // towards the tip.
            Line(c, p.At(prev), p.At(next), p.R(1.6f - 0.1f * k), Ink());
            Line(c, p.At(prev), p.At(next), p.R(1.0f - 0.06f * k), leather);
            prev = next;
        }
        // The crack of the whip. On frame 5 the lash ends 8 + 42 = 50 units from the hand, at x
        // 80, the right edge of the cell, so a longer lash would be cut off.
        if (frame >= 5) Glow(c, p.At(prev), p.R(5), Rgb(0xffffff, 0.7f));
        return;
    }
    if (figure == Figure::Machete) {
        Limb(c, p.At(along(-3)), p.At(along(5)), p.R(2.4f), Rgb(0x4a2a14), p.O());
        Poly(c, {p.At(along(5, -3)), p.At(along(30, -4)), p.At(along(34, 1)), p.At(along(5, 3))},
             Rgb(0xd8dee8), p.O());
        return;
    }
    // Mattock.
    Limb(c, p.At(along(-4)), p.At(along(24)), p.R(2.0f), Rgb(0x8a5a30), p.O());
    // The head lies crosswise at the far end of the handle, narrower on one side than on the
    // other.
    Taper(c, p.At(along(24, -12)), p.At(along(24, 12)), p.R(2.0f), p.R(3.5f), Rgb(0x8890a0), p.O());
}

void PaintWorn(Canvas& c, const Pen& p, Figure figure, Pose pose, float t, int frame) {
    // The beat is zero for other poses, which leaves the cloth or wings at rest.
    const float flap = pose == Pose::Flap || pose == Pose::Fly ? std::sin(2 * kPi * t) : 0.0f;
    if (figure == Figure::Cape) {
        // Spread (Fly) lifts it higher than any beat of the flap does.
        const float lift = pose == Pose::Flap ? 8 + 6 * flap : (pose == Pose::Fly ? 18.0f : 0.0f);
        // The two lower corners take different shares of the lift, so the cape swings out to one
        // side instead of shrinking evenly. The shoulders don't move.
        Poly(c,
             {p.At({34, 24}), p.At({46, 24}), p.At({54 + lift * 0.5f, 66 - lift}),
              p.At({40, 70 - lift * 0.6f}), p.At({26 - lift * 0.3f, 66 - lift * 0.8f})},
             Rgb(0xb01828), p.O());
        Limb(c, p.At({34, 24}), p.At({46, 24}), p.R(2.4f), Rgb(0xf0c030), p.O());
        return;
    }
    // Spread (Fly) opens them wider than any beat of the flap does.
    const float spread = pose == Pose::Idle ? 0.3f : pose == Pose::Fly ? 1.05f : 0.7f + 0.3f * flap;
    // spread scales the sideways reach and flap the height. The outer point is 10.2 units from the
    // middle at rest, 13.6 to 34 while flapping and 35.7 spread.
    for (int side = -1; side <= 1; side += 2) {
        const float s = float(side);
        Poly(c,
             {p.At({40, 30}), p.At({40 + s * 30 * spread, 16 - 10 * flap}),
              p.At({40 + s * 34 * spread, 30 - 6 * flap}), p.At({40 + s * 26 * spread, 38}),
              p.At({40 + s * 16 * spread, 36}), p.At({40 + s * 6, 42})},
             side < 0 ? Rgb(0x401830) : Rgb(0x5a2040), p.O());
    }
    (void)frame;
}

void PaintExplosion(Canvas& c, const Pen& p, bool blast, int frame, int frames) {
    // 0 on the first frame and 1 on the last. The lower bound of 1 avoids a division by zero for a
    // strip of one frame.
    const float k = float(frame) / float(std::max(1, frames - 1));
    // A fixed seed for each kind: pellets and puffs get the same random numbers in every frame and
    // so move on instead of jumping about.
    const uint32_t seed = blast ? 77u : 31u;
    if (blast) {
        // A cone of pellets and flash, fading out; the last frame keeps a
        // glimmer of the flash, since a black cell would show nothing at all.
        const float fade = 1 - 0.9f * k;
        Glow(c, p.At({20 + 40 * k, 40}), p.R(30 * (0.5f + k)), Rgb(0xffd080, fade));
        for (int i = 0; i < 12; ++i) {
            // Each pellet keeps its own angle, up to 0.45 radians to either side, and its own
            // speed; by the last frame they are 40 to 60 units out.
            const float a = (HashUnit(seed, i) - 0.5f) * 0.9f;
            const float d = 10 + 50 * k * (0.6f + 0.4f * HashUnit(seed, i, 1));
            Dot(c, p.At(Vec2{20, 40} + Rotate(Vec2{d, 0}, a)), p.R(2.5f * fade + 0.5f), Rgb(0xfff0c0, fade));
        }
        return;
    }
    // The square root makes the burst fast at first and slow later: a quarter of the way through,
    // it is already at 0.625 of its size.
    const float grow = 0.25f + 0.75f * std::sqrt(k);
    // Reaches zero at about 0.77 of the strip, so the last frames carry no more of the hot colour.
    const float heat = std::max(0.0f, 1 - k * 1.3f);
    const Color smoke = Rgb(0x3a3430, 0.9f * (1 - k * 0.8f));
    for (int i = 0; i < 9; ++i) {
        const float a = i * 2 * kPi / 9 + HashUnit(seed, i);
        const float d = 14 * grow * (0.5f + 0.5f * HashUnit(seed, i, 2));
        const Vec2 at = Vec2{40, 40} + Vec2{std::cos(a) * d, std::sin(a) * d - 6 * k};
        // In the second half the puffs change from fire to smoke, which itself gets thinner with
        // k. They also drift up by 6 units over the strip.
        Glow(c, p.At(at), p.R(26 * grow), k > 0.5f ? smoke : Mix(Rgb(0xff6010), Rgb(0xffe080), heat));
    }
    Glow(c, p.At({40, 40}), p.R(34 * grow), Mix(Rgb(0x802010, 0.5f), Rgb(0xfff4c0), heat));
}

void PaintFlame(Canvas& c, const Pen& p, int frame) {
    // Two lengths in turn make the flicker. The pale core is always 8 units shorter than the
    // orange flame around it.
    const float len = frame % 2 ? 26.0f : 20.0f;
    Glow(c, p.At({40, 30 + len * 0.5f}), p.R(len), Rgb(0xff8020, 0.8f));
    Taper(c, p.At({40, 24}), p.At({40, 24 + len}), p.R(7), p.R(1), Rgb(0xffb040, 0.9f), 0);
    Taper(c, p.At({40, 24}), p.At({40, 16 + len}), p.R(4), p.R(0.5f), Rgb(0xfff0c0), 0);
}

// --- Humanoid monsters --------------------------------------------------------
Look MonsterLook(Figure figure) {
    // Starts from the defaults of Look, and a case sets what differs. A figure without a case gets
    // the plain defaults.
    Look l;
    switch (figure) {
        case Figure::Caveman:
            l.skin = Rgb(0xc08a5a);
            l.shirt = Rgb(0xc89a40);
            l.pants = Rgb(0xc08a5a);
            l.hair = Rgb(0x3a2010);
            l.head = Head::Human;
            l.beard = true;
            l.bodySize = 1.15f;
            l.weapon = 1;
            l.boots = Rgb(0xa07040);
            break;
        case Figure::Shopkeeper:
            l.skin = Rgb(0xe8b890);
            l.shirt = Rgb(0x2a5a8a);
            l.pants = Rgb(0x4a3a2a);
            l.hair = Rgb(0x301a10);
            l.hat = Hat::Cap;
            l.hatColor = Rgb(0x3a3a48);
            l.beard = true;
            l.bodySize = 1.2f;
            l.weapon = 2;
            break;
        // The thin body comes from bodySize; the pale colours of shirt, trousers and boots turn
        // the clothes into bone.
        case Figure::Skeleton:
            l.skin = Rgb(0xece4d0);
            l.shirt = Rgb(0xd8d0bc);
            l.pants = Rgb(0xd8d0bc);
            l.boots = Rgb(0xc8c0a8);
            l.head = Head::Skull;
            l.bodySize = 0.6f;
            break;
        case Figure::Yeti:
            l.skin = Rgb(0xa8c0d8);
            l.shirt = Rgb(0xf0f4f8);
            l.pants = Rgb(0xe0e8f0);
            l.hair = Rgb(0xf0f4f8);
            l.boots = Rgb(0xc8d4e0);
            l.head = Head::Fur;
            l.bodySize = 1.35f;
            l.height = 1.05f;
            break;
        case Figure::YetiKing:
            // Takes the finished look of another figure and changes a few fields, so an edit to
            // the Yeti shows here too. The other cases that call MonsterLook work the same way.
            // They must not refer to each other in a circle, or the call would not end.
            l = MonsterLook(Figure::Yeti);
            l.hat = Hat::Crown;
            l.bodySize = 1.5f;
            break;
        case Figure::Hawkman:
            l.skin = Rgb(0xd8a070);
            l.shirt = Rgb(0x8a5a2a);
            l.pants = Rgb(0x6a4a2a);
            l.hair = Rgb(0x6a4020);
            l.head = Head::Bird;
            l.wings = true;
            l.wingColor = Rgb(0x7a5030);
            l.weapon = 3;
            break;
        case Figure::Jiangshi:
            l.skin = Rgb(0xa8c8a0);
            l.shirt = Rgb(0x2a3a6a);
            l.robe = true;
            l.hat = Hat::Jiangshi;
            l.hair = Rgb(0x101010);
            break;
        case Figure::Vampire:
            l.skin = Rgb(0xd8d8e8);
            l.shirt = Rgb(0x202028);
            l.pants = Rgb(0x202028);
            l.hair = Rgb(0x101018);
            l.cape = true;
            l.capeColor = Rgb(0x701020);
            break;
        case Figure::Vlad:
            l = MonsterLook(Figure::Vampire);
            l.hat = Hat::Crown;
            l.capeColor = Rgb(0xa01020);
            l.bodySize = 1.2f;
            l.beard = true;
            break;
        case Figure::MagmaMan:
            l.skin = Rgb(0xff7020);
            l.shirt = Rgb(0x602010);
            l.pants = Rgb(0x401008);
            l.boots = Rgb(0x301008);
            l.hair = Rgb(0xffc040);
            l.glow = true;
            l.head = Head::Devil;
            l.eye = Rgb(0xfff060);
            break;
        case Figure::Devil:
            l.skin = Rgb(0xc03020);
            l.shirt = Rgb(0xc03020);
            l.pants = Rgb(0x801810);
            l.hair = Rgb(0x200808);
            l.head = Head::Devil;
            l.tail = true;
            l.weapon = 6;
            l.eye = Rgb(0xfff060);
            break;
        case Figure::Imp:
            l = MonsterLook(Figure::Devil);
            l.height = 0.75f;
            l.wings = true;
            l.wingColor = Rgb(0x601818);
            // Clears the weapon that came with the Devil's look.
            l.weapon = 0;
            break;
        case Figure::TikiMan:
            // The shirt has the skin's colour, so the chest looks bare.
            l.skin = Rgb(0xb07848);
            l.shirt = Rgb(0xb07848);
            l.pants = Rgb(0x3a8a40);
            l.head = Head::Tiki;
            l.weapon = 3;
            break;
        case Figure::CrocMan:
            l.skin = Rgb(0x4a8a40);
            l.shirt = Rgb(0x4a8a40);
            l.pants = Rgb(0x8a6a30);
            l.head = Head::Croc;
            l.tail = true;
            l.hair = Rgb(0x3a7030);
            l.weapon = 3;
            l.bodySize = 1.15f;
            break;
        case Figure::GreenKnight:
            l.skin = Rgb(0x909aa8);
            l.shirt = Rgb(0x3a8a3a);
            l.pants = Rgb(0x7a8490);
            l.boots = Rgb(0x5a6470);
            l.head = Head::Helm;
            l.hatColor = Rgb(0x9aa4b0);
            l.hair = Rgb(0x30a030);
            l.weapon = 4;
            l.shield = true;
            break;
        case Figure::BlackKnight:
            // Keeps the shield, the weapon and the helmet's shape; the colours and the build are
            // what change.
            l = MonsterLook(Figure::GreenKnight);
            l.shirt = Rgb(0x2a2a30);
            l.hatColor = Rgb(0x3a3a44);
            l.pants = Rgb(0x2a2a30);
            l.hair = Rgb(0xa01020);
            l.bodySize = 1.25f;
            break;
        case Figure::TunnelMan:
            l.skin = Rgb(0xe0b088);
            l.shirt = Rgb(0x8a6a3a);
            l.pants = Rgb(0x3a4a6a);
            l.hat = Hat::HardHat;
            l.beard = true;
            l.hair = Rgb(0x8a8a8a);
            l.weapon = 7;
            break;
        case Figure::Mummy:
            l.skin = Rgb(0xd8ccb0);
            l.shirt = Rgb(0xd0c4a8);
            l.pants = Rgb(0xc8bca0);
            l.boots = Rgb(0xb8ac90);
            l.head = Head::Mummy;
            l.bodySize = 1.3f;
            break;
        case Figure::AlienLord:
            l.skin = Rgb(0x80c070);
            l.shirt = Rgb(0x6a3a8a);
            l.robe = true;
            l.head = Head::BigAlien;
            l.weapon = 5;
            break;
        case Figure::Alien:
            l.skin = Rgb(0x80c070);
            l.shirt = Rgb(0x80c070);
            l.pants = Rgb(0x70b060);
            l.boots = Rgb(0x60a050);
            l.head = Head::Alien;
            l.height = 0.75f;
            // A smaller body with a larger head, so the proportions change and not just the scale.
            l.bodySize = 0.8f;
            l.headSize = 1.2f;
            break;
        case Figure::Anubis:
            l.skin = Rgb(0x202028);
            l.shirt = Rgb(0xe8dcb0);
            l.robe = true;
            l.head = Head::Jackal;
            l.weapon = 5;
            l.bodySize = 1.2f;
            break;
        case Figure::Anubis2:
            l = MonsterLook(Figure::Anubis);
            l.skin = Rgb(0x401818);
            l.shirt = Rgb(0x802020);
            l.glow = true;
            l.glowColor = Rgb(0xff3020);
            break;
        case Figure::KingYama:
            l.skin = Rgb(0xc04030);
            l.shirt = Rgb(0x302050);
            l.robe = true;
            l.hat = Hat::Crown;
            l.beard = true;
            l.hair = Rgb(0x101010);
            l.head = Head::Devil;
            l.bodySize = 1.5f;
            l.headSize = 1.2f;
            break;
        case Figure::HorseHead:
            l.skin = Rgb(0x8a5a30);
            l.shirt = Rgb(0x6a6a78);
            l.pants = Rgb(0x4a4a58);
            l.hair = Rgb(0x201008);
            l.head = Head::Horse;
            l.weapon = 3;
            l.bodySize = 1.3f;
            break;
        case Figure::OxFace:
            l.skin = Rgb(0x5a4a40);
            l.shirt = Rgb(0x6a6a78);
            l.pants = Rgb(0x4a4a58);
            l.head = Head::Ox;
            l.weapon = 4;
            l.bodySize = 1.3f;
            break;
        case Figure::Monkey:
            l.skin = Rgb(0xe0b890);
            l.shirt = Rgb(0x8a5a30);
            l.pants = Rgb(0x8a5a30);
            l.boots = Rgb(0x6a4020);
            l.hair = Rgb(0x8a5a30);
            l.head = Head::Monkey;
            l.tail = true;
            l.height = 0.75f;
            break;
        case Figure::GoldMonkey:
            l = MonsterLook(Figure::Monkey);
            // One colour for three fields, so the fur looks the same all over.
            l.shirt = l.pants = l.hair = Rgb(0xe8b830);
            l.glow = true;
            l.glowColor = Rgb(0xffe080);
            break;
        case Figure::CutsceneWalker:
            // Borrows a player's look, so a change to that character shows in the cutscene as
            // well.
            l = PlayerLook("char_orange.png");
            break;
        default:
            break;
    }
    return l;
}

// The succubus's true shape, on the sheet she turns to when she unmasks.
Look SuccubusLook() {
    Look l;
    l.skin = Rgb(0xb070c0);
    l.shirt = Rgb(0x401848);
    l.robe = true;
    l.hair = Rgb(0x201020);
    l.longHair = true;
    l.head = Head::Devil;
    l.wings = true;
    l.wingColor = Rgb(0x501850);
    l.tail = true;
    l.eye = Rgb(0xff3040);
    return l;
}

// The rescue character of a sheet, and the succubus's own shape.
void PaintRescue(Canvas& c, const std::string& file, Pose pose, int frame, int frames, CellArea cell) {
    const float t = float(frame) / float(std::max(1, frames));
    if (file == "monsters4.png") {
        // She has no idle drawing of her own here, so Idle is passed on as Stand.
        PaintHumanoid(c, SuccubusLook(), pose == Pose::Idle ? Pose::Stand : pose, frame, frames, cell);
        return;
    }
    // These two sheets hold animals, drawn as quadrupeds: the sloth on items.png, a smaller one
    // with a longer tail on the other.
    if (file == "monstersbig3.png" || file == "items.png") {
        const bool sloth = file == "items.png";
        Pen p = MakePen(cell, pose, t, frame, frames);
        // Going through the door, it is drawn at 0.85 of its size and moves 4 units further right
        // each frame. The scale is changed on the pen, so the outlines shrink too.
        if (pose == Pose::EnterDoor) p.u *= 0.85f, p.shift = {6 + 4.0f * frame, 8};
        // PaintQuadruped has no drawing for a call, a kiss or a door. The first two become
        // standing, the last walking, so that the legs move; the extras are added afterwards.
        const Pose body = pose == Pose::Call || pose == Pose::Kiss ? Pose::Stand
                          : pose == Pose::EnterDoor                ? Pose::Walk
                                                                   : pose;
        PaintQuadruped(c, p, body, t, sloth ? 0.9f : 0.75f, sloth ? Rgb(0x8a7a60) : Rgb(0xc08040),
                       sloth ? Rgb(0xe0d0b0) : Rgb(0xf0d8b0), false, sloth, sloth ? 2.0f : 10.0f, frame);
        const float size = sloth ? 0.9f : 0.75f;
        // Repeats the body and head positions of PaintQuadruped to find the mouth. At size 0.75
        // the body is at (36,57.5) and the mouth at (58.5,56.75). The size here must equal the one
        // passed above.
        const Vec2 mouth = Vec2{36, 74 - 22 * size} + Vec2{20 * size + 10 * size, -6 * size + 5 * size};
        if (pose == Pose::Kiss)
            Oval(c, p.At(mouth + Vec2{2, 3}), {p.R(2 + frame), p.R(3 + frame)}, Rgb(0xf06080), p.R(0.5f));
        if (pose == Pose::Call)
            for (int k = 0; k <= frame; ++k)
                c.Fill(
                    BoundsOf(p.At(mouth), p.At(mouth), p.R(16)),
                    [=](Vec2 q) {
                        // Rings of radius 5, 9, 13, one more each frame, as sound going out. The
                        // next line cuts away whatever is not at least 2 units right of the mouth,
                        // which leaves arcs in front of the face.
                        const float ring = std::fabs(SdCircle(q, p.At(mouth), p.R(5.0f + 4 * k))) - p.R(0.7f);
                        return std::max(ring, p.At(mouth).x + p.R(2) - q.x);
                    },
                    [](Vec2, float) { return Rgb(0x302010); });
        return;
    }
    Look l;
    // The two human characters differ in their looks alone and share the call at the end. A file
    // not named above gets the robed one with long hair and a bow.
    if (file == "monsters3.png") {
        l.skin = Rgb(0xe8b890);
        l.shirt = Rgb(0xf0f0e8);
        l.pants = Rgb(0x3a4a70);
        l.hair = Rgb(0x6a3a18);
    } else {
        l.skin = Rgb(0xf4d0b0);
        l.shirt = Rgb(0xe070a0);
        l.robe = true;
        l.hair = Rgb(0xf0c050);
        l.longHair = true;
        l.hat = Hat::Bow;
        l.hatColor = Rgb(0xd03060);
    }
    PaintHumanoid(c, l, pose, frame, frames, cell);
}

}  // namespace

void PaintCreature(Canvas& c, const std::string& file, Figure figure, Pose pose, int frame, int frames,
                   CellArea cell) {
    // Runs from 0 up to, but not including, 1, so a looping strip doesn't show its first pose
    // twice. The lower bound guards against a strip of no frames.
    const float t = float(frame) / float(std::max(1, frames));
    // This pen already holds the pose's spin and shift. Cases that build a bare Pen leave those
    // out; PaintHumanoid is given the cell and the pose instead of a pen.
    const Pen p = MakePen(cell, pose, t, frame, frames);
    switch (figure) {
        case Figure::Snake:
            PaintSnake(c, p, pose, t, frame, false);
            break;
        case Figure::Cobra:
            PaintSnake(c, p, pose, t, frame, true);
            break;
        case Figure::Spider:
            PaintSpider(c, p, pose, t, frame, 0.8f, Rgb(0x3a2a48), Rgb(0xc03030), false);
            break;
        case Figure::GiantSpider:
            PaintSpider(c, p, pose, t, frame, 1.15f, Rgb(0x5a3a28), Rgb(0xe0b030), false);
            break;
        case Figure::HangSpider:
            PaintSpider(c, p, pose, t, frame, 0.8f, Rgb(0x202028), Rgb(0xf0f0f0), pose == Pose::Hang);
            break;
        case Figure::Bat:
            PaintBat(c, p, pose, t, Rgb(0x6a4a5a), Rgb(0x4a3040), 1.0f);
            break;
        case Figure::Frog:
            PaintFrog(c, p, pose, t, frame, 0.9f, Rgb(0x40a040), Rgb(0xd0e890), false);
            break;
        case Figure::FireFrog:
            PaintFrog(c, p, pose, t, frame, 0.9f, Rgb(0xe05020), Rgb(0xf0c060), true);
            break;
        case Figure::GiantFrog:
            PaintFrog(c, p, pose, t, frame, 1.4f, Rgb(0x508a30), Rgb(0xe0e8a0), false);
            break;
        case Figure::Piranha:
            PaintFish(c, p, pose, t, 0.7f, Rgb(0x9a8a90), Rgb(0xd04030),
                      true);  // bones on the cemetery level
            break;
        case Figure::Fish:
            PaintFish(c, p, pose, t, 0.6f, Rgb(0x3090d0), Rgb(0xf0c030), false);
            break;
        case Figure::Jaws:
            PaintFish(c, p, pose, t, 1.5f, Rgb(0x6a7a8a), Rgb(0x5a6a7a), true);
            break;
        case Figure::Mantrap:
            PaintMantrap(c, p, pose, t, frame);
            break;
        case Figure::Ufo:
            PaintUfo(c, p, pose, t, frame);
            break;
        case Figure::Scarab:
            // The glow comes first to lie behind the beetle.
            Glow(c, p.At({40, 42}), p.R(22), Rgb(0xfff0a0, 0.35f));
            PaintInsect(c, p, pose, t, 0.8f, Rgb(0x2a8a6a), Rgb(0xe8c040), false, false, false);
            break;
        case Figure::Bee:
            PaintInsect(c, p, pose, t, 0.7f, Rgb(0xf0c020), Rgb(0x302010), true, false, true);
            break;
        case Figure::QueenBee:
            PaintInsect(c, p, pose, t, 1.3f, Rgb(0xf0b020), Rgb(0x402010), true, true, true);
            break;
        case Figure::Fly:
            PaintInsect(c, p, pose, t, 0.65f, Rgb(0x303438), Rgb(0x505860), false, false, false);
            break;
        case Figure::StunStars:
            PaintStars(c, p, t);
            break;
        case Figure::AlienTank:
            PaintTank(c, p, pose, t, frame);
            break;
        case Figure::Cell:
            // The body's alpha is below 1, so the background shows through it.
            PaintBlob(c, p, pose, t, 0.9f, Rgb(0xe088b0, 0.85f), Rgb(0x902050), 0);
            break;
        case Figure::WormEgg:
            PaintEgg(c, p, pose, frame);
            break;
        case Figure::WormBaby:
            PaintWorm(c, p, pose, t, frame);
            break;
        case Figure::Snail:
            PaintSnail(c, p, pose, t, frame);
            break;
        case Figure::Scorpion:
            PaintScorpion(c, p, pose, t, frame, false, Rgb(0x3a2a20));
            break;
        case Figure::ScorpionFly:
            // It keeps its wings while it flies; a stun tears them off.
            PaintScorpion(c, p, pose, t, frame, pose == Pose::Fly || pose == Pose::Turn, Rgb(0x6a3a20));
            break;
        case Figure::Penguin:
            PaintPenguin(c, p, pose, t);
            break;
        case Figure::Critter:
            // The same figure is a different animal on each sheet, so the file name chooses: a
            // small beast on the first, insects on the others.
            if (file == "monsters.png")
                PaintQuadruped(c, p, pose, t, 0.45f, Rgb(0x8a7a70), Rgb(0xe0b0b0), false, false, 14, frame);
            else if (file == "monsters2.png")
                PaintInsect(c, p, pose, t, 0.55f, Rgb(0x40b0e0), Rgb(0xf0e060), false, false, false);
            else
                PaintInsect(c, p, pose, t, 0.55f, Rgb(0x7a6a30), Rgb(0xb09a50), false, false, false);
            break;
        case Figure::CritterB:
            // Chosen by sheet as well: short-tailed with long fur on one, long-tailed and smooth
            // on the other.
            if (file == "monsters3.png")
                PaintQuadruped(c, p, pose, t, 0.45f, Rgb(0xf0f0f8), Rgb(0xf0c0c8), false, true, 3, frame);
            else
                PaintQuadruped(c, p, pose, t, 0.45f, Rgb(0x6a8a40), Rgb(0xc0d080), false, false, 16, frame);
            break;
        case Figure::Mammoth:
            PaintQuadruped(c, p, pose, t, 1.5f, Rgb(0x8a5a3a), Rgb(0x7a4a2a), true, true, 6, frame);
            break;
        case Figure::KingYamaHand:
            PaintHand(c, p, pose, frame, frames);
            break;
        case Figure::Ghost:
            PaintGhost(c, p, pose, t, frame, frames);
            break;
        case Figure::AlienQueen:
            PaintAlienQueen(c, p, pose, t);
            break;
        case Figure::AlienQueenEye:
            // The stalk stays rooted when the eye is stunned.
            PaintEyeStalk(c, Pen{cell, cell.w / 80.0f}, pose, t, frame, frames);
            break;
        case Figure::Whip:
        case Figure::WhipAlt:
        case Figure::Machete:
        case Figure::Mattock:
            PaintSwung(c, p, figure, pose, frame);
            break;
        case Figure::Cape:
        case Figure::VladsWings:
            // These hang on a wearer, so they get a bare pen and show the pose through their own
            // shape.
            PaintWorn(c, Pen{cell, cell.w / 80.0f}, figure, pose, t, frame);
            break;
        case Figure::Turret:
            PaintTurret(c, p, pose, frame);
            break;
        case Figure::Explosion:
            // The file name tells the shotgun's blast from a real explosion.
            PaintExplosion(c, Pen{cell, cell.w / 80.0f}, file == "shotgunblast.jpg", frame, frames);
            break;
        case Figure::JetpackFlame:
            PaintFlame(c, Pen{cell, cell.w / 80.0f}, frame);
            break;
        case Figure::Damsel:
            PaintRescue(c, file, pose, frame, frames, cell);
            break;
        case Figure::Player:
            PaintHumanoid(c, PlayerLook(file), pose, frame, frames, cell);
            // The breath is added after the figure and lies in front of it, one puff more each
            // frame, each further right, larger and fainter.
            if (pose == Pose::GhostBlow)
                for (int k = 0; k <= frame; ++k)
                    Puff(c, Pen{cell, cell.w / 80.0f}, {58.0f + 7 * k, 34.0f + 2 * k}, 3.5f + 1.5f * k,
                         Rgb(0xe8f4ff, 0.7f - 0.15f * k));
            break;
        case Figure::KingYama:
            PaintYamaHead(c, Pen{cell, cell.w / 80.0f}, pose, frame, frames);
            break;
        case Figure::Skeleton:
            // A pile is bones alone, so this leaves before the standing figure is drawn.
            if (pose == Pose::Pile) {
                PaintBoneHeap(c, p, 0);
                break;
            }
            // The bones left on the ground go under the rising figure. With four frames 5, 3, 2
            // and 0 of them remain, so the ground is clear at the end.
            if (pose == Pose::Arise)
                PaintBoneHeap(c, Pen{cell, cell.w / 80.0f}, float(frame + 1) / float(frames));
            // The reverse, with frames + 1 as divisor so that the value stays above 0. Three
            // frames leave 2, 3 and 5 bones, and the skull of the heap doesn't appear beside the
            // figure's own head.
            if (pose == Pose::Collapse)
                PaintBoneHeap(c, Pen{cell, cell.w / 80.0f}, 1.0f - float(frame + 1) / float(frames + 1));
            PaintHumanoid(c, MonsterLook(figure), pose, frame, frames, cell);
            break;
        case Figure::Vampire:
        case Figure::Vlad: {
            const bool vlad = figure == Figure::Vlad;
            // In bat form PaintBat does the whole figure, with the pose translated to one it
            // knows, and the humanoid is skipped.
            if (pose == Pose::BatHang || pose == Pose::BatFly) {
                // As a bat: the vampire's dark fur and red wings, Vlad bigger and crowned.
                PaintBat(c, p, pose == Pose::BatHang ? Pose::Hang : Pose::Fly, t, Rgb(0x30202a),
                         vlad ? Rgb(0xa01020) : Rgb(0x701020), vlad ? 1.25f : 1.0f);
                if (vlad) {
                    // The crown must follow PaintBat's layout at size 1.25: hanging, the head's
                    // lowest point is y 46.5, so the crown sits at 44 with its spikes down;
                    // flying, the body's top is about 28.8, so it starts at 31 with its spikes up.
                    const Vec2 top = pose == Pose::BatHang ? Vec2{40, 44} : Vec2{40, 31};
                    const float up = pose == Pose::BatHang ? 1.0f : -1.0f;
                    Poly(c,
                         {p.At(top + Vec2{-5, 0}), p.At(top + Vec2{-5, 5 * up}), p.At(top + Vec2{-2, 2 * up}),
                          p.At(top + Vec2{0, 6 * up}), p.At(top + Vec2{2, 2 * up}),
                          p.At(top + Vec2{5, 5 * up}), p.At(top + Vec2{5, 0})},
                         Rgb(0xf0c030), p.R(0.6f));
                }
                break;
            }
            PaintHumanoid(c, MonsterLook(figure), pose, frame, frames, cell);
            break;
        }
        case Figure::MagmaMan: {
            // A bare pen keeps lava and splashes level with the ground, whatever spin the pose
            // gives p.
            const Pen flat{cell, cell.w / 80.0f};
            if (pose == Pose::Burning)
                // Lava streaming off him as he rises.
                for (int k = 0; k < 5; ++k) {
                    const float x = 26.0f + 7 * k;
                    // The streams are 58, 52 or 46 high at the tip, and the frame passes these
                    // heights along the row, which makes them flicker. They are painted before him
                    // and so lie behind.
                    Taper(c, flat.At({x, 80}), flat.At({x + 2, 58.0f - 6 * ((k + frame) % 3)}), flat.R(4.5f),
                          flat.R(1), Rgb(0xff7010, 0.85f), 0);
                }
            PaintHumanoid(c, MonsterLook(figure), pose, frame, frames, cell);
            if (pose == Pose::Landing)
                for (int k = 0; k < 6; ++k) {
                    // Six drops from 1.1 to 1.9 times kPi, the upper half of a circle, so they
                    // spray up and aside from the feet at y 74. Each frame they are further out
                    // and smaller.
                    const float a = kPi * (1.1f + 0.16f * k);
                    const float d = 12.0f + 6 * frame;
                    Ball(c, flat.At(Vec2{40, 74} + Vec2{std::cos(a) * d * 1.3f, std::sin(a) * d * 0.6f}),
                         flat.R(2.4f - 0.6f * frame), Rgb(0xffa030), flat.R(0.5f));
                }
            break;
        }
        default:
            // Figures without a case of their own are humanoid, and their look comes from
            // MonsterLook.
            PaintHumanoid(c, MonsterLook(figure), pose, frame, frames, cell);
            break;
    }
}

void PaintFigureFrame(Canvas& canvas, const std::string& file, const PlacedStrip& strip, int frame,
                      CellArea cell) {
    // Glows, lunges and leaps can pass the cell's edge, and without the clip they would show up in
    // the neighbouring frame of the sheet. The clip is lifted again afterwards so that later
    // drawing isn't limited to this cell.
    canvas.SetClip({int(cell.x), int(cell.y), int(cell.x + cell.w), int(cell.y + cell.h)});
    PaintCreature(canvas, file, strip.figure, strip.pose, frame, strip.frames, cell);
    canvas.ResetClip();
}

}  // namespace datagen
