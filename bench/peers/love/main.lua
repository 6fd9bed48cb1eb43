-- A peer for bench/side_by_side.sh: one cleared 540x960 frame shown (and a picture drawn with PEER_DRAW=1), then quit; with PELMORA_LAUNCH_NS it
-- prints when the frame was shown and when the last frame ended, as pelmora does.
local ffi = require("ffi")
ffi.cdef [[
typedef struct { long tv_sec; long tv_nsec; } peer_timespec;
int clock_gettime(int clock, peer_timespec* ts);
]]
local function now_ns()
  local ts = ffi.new("peer_timespec")
  ffi.C.clock_gettime(0, ts)
  return tonumber(ts.tv_sec) * 1e9 + tonumber(ts.tv_nsec)
end

local frames = 0
-- PEER_DRAW=1: the frame also draws one translucent picture, as a game's first frame does; a frame that
-- is only cleared never starts a software GL driver's shader compiler.
local picture
if os.getenv("PEER_DRAW") == "1" then
  local data = love.image.newImageData(64, 64)
  data:mapPixel(function() return 1, 0.5, 0.2, 0.5 end)
  picture = love.graphics.newImage(data)
end
function love.draw()
  love.graphics.clear(40 / 255, 30 / 255, 90 / 255)
  if picture then love.graphics.draw(picture, 10, 10, 0, 4, 4) end
end
function love.update()
  frames = frames + 1
  if frames == 2 then  -- the first frame has been presented by now
    local launch = os.getenv("PELMORA_LAUNCH_NS")
    if launch then
      local t = now_ns()
      io.stderr:write(string.format("first frame shown %.1f ms after launch\n", (t - tonumber(launch)) / 1e6))
      io.stderr:write(string.format("last frame ended at %d ns\n", t))
    end
    love.event.quit()
  end
end
