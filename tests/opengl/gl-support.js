// Shared by the "gl" script tests: the GL constants they use (as a game's
// constant file puts them on gl) and small helpers to build programs and
// the matrix that maps a GLNode's points into the frame.
gl.DEPTH_BUFFER_BIT = 0x100; gl.COLOR_BUFFER_BIT = 0x4000;
gl.TRIANGLES = 4; gl.TRIANGLE_STRIP = 5;
gl.ONE = 1; gl.ZERO = 0; gl.SRC_ALPHA = 0x0302;
gl.BLEND = 0x0BE2; gl.SCISSOR_TEST = 0x0C11;
gl.UNPACK_ALIGNMENT = 0x0CF5; gl.PACK_ALIGNMENT = 0x0D05;
gl.UNPACK_ROW_LENGTH = 0x0CF2; gl.PACK_ROW_LENGTH = 0x0D02; gl.UNPACK_SKIP_ROWS = 0x0CF3;
gl.TEXTURE_2D = 0x0DE1; gl.TEXTURE0 = 0x84C0; gl.TEXTURE1 = 0x84C1;
gl.BYTE = 0x1400; gl.UNSIGNED_BYTE = 0x1401; gl.UNSIGNED_SHORT = 0x1403; gl.INT = 0x1404; gl.FLOAT = 0x1406;
gl.ALPHA = 0x1906; gl.RGB = 0x1907; gl.RGBA = 0x1908;
gl.NEAREST = 0x2600; gl.TEXTURE_MAG_FILTER = 0x2800; gl.TEXTURE_MIN_FILTER = 0x2801;
gl.ARRAY_BUFFER = 0x8892; gl.ELEMENT_ARRAY_BUFFER = 0x8893; gl.STATIC_DRAW = 0x88E4;
gl.FRAGMENT_SHADER = 0x8B30; gl.VERTEX_SHADER = 0x8B31;
gl.COMPILE_STATUS = 0x8B81; gl.LINK_STATUS = 0x8B82; gl.ATTACHED_SHADERS = 0x8B85;
gl.FLOAT_VEC4 = 0x8B52; gl.INT_VEC3 = 0x8B54; gl.FLOAT_MAT3 = 0x8B5B; gl.SAMPLER_2D = 0x8B5E;
gl.FRAMEBUFFER = 0x8D40; gl.RENDERBUFFER = 0x8D41; gl.COLOR_ATTACHMENT0 = 0x8CE0; gl.RGBA4 = 0x8056;
gl.FRAMEBUFFER_COMPLETE = 0x8CD5; gl.COMPRESSED_RGB_S3TC_DXT1 = 0x83F0;

function compiledShader(type, source) {
    var shader = gl._createShader(type);
    gl._shaderSource(shader, source);
    gl._compileShader(shader);
    return shader;
}

function linkedProgram(vertexSource, fragmentSource) {
    var program = gl._createProgram();
    gl._attachShader(program, compiledShader(gl.VERTEX_SHADER, vertexSource));
    gl._attachShader(program, compiledShader(gl.FRAGMENT_SHADER, fragmentSource));
    gl._linkProgram(program);
    return program;
}

// The product of two column-major 4x4 matrices.
function multiplied(a, b) {
    var product = [];
    for (var column = 0; column < 4; column++) {
        for (var row = 0; row < 4; row++) {
            var sum = 0;
            for (var k = 0; k < 4; k++) sum += a[k * 4 + row] * b[column * 4 + k];
            product.push(sum);
        }
    }
    return product;
}

// Projection times model-view: inside a GLNode's "draw", its points to the frame.
function nodeToClip() {
    var director = cc.Director.getInstance();
    return new Float32Array(multiplied(director.getMatrix(1), director.getMatrix(0)));
}

// A program drawing its positions (attribute 0) in one colour through a matrix.
function flatProgram() {
    var program = gl._createProgram();
    gl._attachShader(program, compiledShader(gl.VERTEX_SHADER,
        "attribute vec2 a_position; uniform mat4 u_matrix;" +
        " void main() { gl_Position = u_matrix * vec4(a_position, 0.0, 1.0); }"));
    gl._attachShader(program, compiledShader(gl.FRAGMENT_SHADER,
        "precision mediump float; uniform vec4 u_colour; void main() { gl_FragColor = u_colour; }"));
    gl._bindAttribLocation(program, 0, "a_position");
    gl._linkProgram(program);
    return program;
}

// A buffer of floats.
function floatBuffer(values) {
    var buffer = gl._createBuffer();
    gl._bindBuffer(gl.ARRAY_BUFFER, buffer);
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(values), gl.STATIC_DRAW);
    return buffer;
}

// Draws the buffer's triangle in the colour with the flat program.
function drawTriangle(program, buffer, colour, locations) {
    gl._useProgram(program);
    gl.uniformMatrix4fv(locations.matrix, false, nodeToClip());
    gl.uniform4fv(locations.colour, 1, new Float32Array(colour));
    gl._bindBuffer(gl.ARRAY_BUFFER, buffer);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
    gl.disableVertexAttribArray(0);
    gl._bindBuffer(gl.ARRAY_BUFFER, 0);
}
