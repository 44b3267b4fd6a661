// The full-screen composite: the scene bent by the distortion map, closed by the
// iris around the camera's target (custom1 = target x, y in frame pixels, iris
// radius, fade) and darkened by the screen fade.
in vec2 v_uv;
in vec2 v_pixel;

void main() {
    vec2 bend = (texture(normal_texture, v_uv).rg - vec2(0.5)) * 0.03;
    vec3 scene = texture(diffuse_texture, v_uv + bend).rgb;
    float iris = smoothstep(custom1.z, custom1.z - 6.0, length(v_pixel - custom1.xy));
    float fade = 1.0 - clamp(custom1.w, 0.0, 1.0);
    o_colour = vec4(scene * iris * fade, 1.0);
}
