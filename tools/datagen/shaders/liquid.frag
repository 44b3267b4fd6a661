// A liquid surface tile: the top edge rides on eight wave heights (custom1 and
// custom2, each 0.5 at rest), lit like the tiles.
in vec2 v_uv;
in vec2 v_frame;
in vec2 v_local;

float Wave(float x) {
    float p = clamp(x, 0.0, 1.0) * 7.0;
    int i = int(floor(p));
    float heights[8] = float[8](custom1.x, custom1.y, custom1.z, custom1.w, custom2.x, custom2.y, custom2.z, custom2.w);
    float a = heights[min(i, 7)];
    float b = heights[min(i + 1, 7)];
    return mix(a, b, fract(p));
}

void main() {
    float top = 0.5 + (Wave(v_local.x) - 0.5) * 0.5;
    if (v_local.y > top + 0.5) discard;
    vec4 c = texture(diffuse_texture, v_uv) * light1_color;
    c.a *= opacity;
    AlphaTest(c.a);
    o_colour = vec4(c.rgb * FrontLight(v_frame), c.a);
}
