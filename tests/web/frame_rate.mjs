// The page's frame rate: animation frames counted over `ms` milliseconds.
export function framesPerSecond(page, ms) {
  return page.evaluate((span) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => {
      ++frames;
      if (now - start < span) requestAnimationFrame(tick);
      else resolve((frames - 1) * 1000 / (now - start));
    };
    requestAnimationFrame(tick);
  }), ms);
}
