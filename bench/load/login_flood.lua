-- POST /login with a made-up name and a client address of its own on every request, as a
-- flood through the tunnel would come.
local threads = 0

function setup(thread)
  threads = threads + 1
  thread:set("id", threads)
end

function init(args)
  math.randomseed(os.time() * 100 + id)
  counter = 0
end

function request()
  counter = counter + 1
  local name = string.format("uydurma-%d-%d-%d", id, counter, math.random(1, 1000000000))
  local address = string.format("10.%d.%d.%d", math.random(0, 255), math.random(0, 255),
                                math.random(1, 254))
  local body = '{"username":"' .. name .. '","pin":"0000"}'
  return wrk.format("POST", "/login",
                    {["Content-Type"] = "application/json", ["CF-Connecting-IP"] = address}, body)
end
